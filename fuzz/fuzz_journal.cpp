// Arbitrary edits grouped into steps, view marks made while the history is paused, undo and
// redo in between: no crash, no sanitizer report, the canvas stays consistent, and (when no
// mark was made) taking every step back and making them all again ends where it started.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/canvas.h"
#include "engine/properties.h"
#include "fuzz/canvas_consistency.h"

namespace {

using fuzz::Check;
using fuzz::CheckConsistent;

// Everything a saved drawing holds: every object in creation order with every property and
// its stacking key.
std::string State(const engine::Canvas& canvas) {
  std::string state;
  for (const engine::Object* object : canvas.CreationOrder()) {
    for (int i = 0; i < static_cast<int>(engine::PropId::Count); ++i) {
      state += engine::GetProp(*object, static_cast<engine::PropId>(i));
      state += '\x1f';
    }
    state += std::to_string(object->stack_key);
    state += '\n';
  }
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  canvas.SetHistoryLimits(40, std::size_t{1} << 20);
  canvas.Modify("create ellipse(name=oval_1 x=10 y=10 width=100 height=50)"
                " create text(name=oval_1_text x=20 y=20 width=60 height=30 text='none')"
                " create line(name=line_1 x1=0 y1=0 x2=200 y2=200 tag='oval_1|r_2@0')");

  // The input is cut at NUL bytes; the first byte of a piece says what to do with the rest.
  bool marked = false;
  int steps = 0, pauses = 0;
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    std::string_view piece = input.substr(start, end - start);
    const char what = piece.empty() ? 'm' : piece[0];
    std::string_view rest = piece.empty() ? piece : piece.substr(1);
    switch (what) {
      case '[':
        canvas.BeginStep(rest);
        ++steps;
        break;
      case ']':
        canvas.EndStep();
        if (steps > 0) --steps;
        break;
      case '(':
        canvas.PauseHistory();
        ++pauses;
        marked = true;
        break;
      case ')':
        canvas.ResumeHistory();
        if (pauses > 0) --pauses;
        break;
      case '<':
        canvas.Undo();
        steps = 0;
        break;
      case '>':
        canvas.Redo();
        steps = 0;
        break;
      case '^':
        canvas.SetPosition(rest, "", rest.size() % 2 == 0);
        break;
      case 'c':
        canvas.ClearHistory();
        break;
      case '|': {
        // The text objects raised in creation order, above the names before the first ','
        // and below those after it.
        const std::size_t comma = rest.find(',');
        const std::string_view below = rest.substr(0, comma);
        const std::string_view above = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
        canvas.RaiseInCreationOrder(engine::ObjectType::Text, {below}, {above});
        break;
      }
      default:
        (void)canvas.Modify(piece);
        break;
    }
    CheckConsistent(canvas);
    start = end + 1;
  }

  while (steps-- > 0) canvas.EndStep();
  while (pauses-- > 0) canvas.ResumeHistory();
  // From the end of the history: every step back, then every step again.
  while (canvas.Redo()) CheckConsistent(canvas);
  const std::string last = State(canvas);
  while (canvas.Undo()) CheckConsistent(canvas);
  const std::string first = State(canvas);
  while (canvas.Redo()) CheckConsistent(canvas);
  if (!marked) Check(State(canvas) == last);
  while (canvas.Undo()) {
  }
  if (!marked) Check(State(canvas) == first);
  return 0;
}
