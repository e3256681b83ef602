// Arbitrary text through Modify, Describe and SetPosition: no crash, no sanitizer report,
// and the canvas stays consistent (every listed name can be found, orders agree in size).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/canvas.h"
#include "fuzz/canvas_consistency.h"

using fuzz::CheckConsistent;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  canvas.Modify("create ellipse(name=oval_1 x=10 y=10 width=100 height=50)"
                " create text(name=oval_1_text x=20 y=20 width=60 height=30 text='none')"
                " create line(name=line_1 x1=0 y1=0 x2=200 y2=200 tag='oval_1|r_2@0')");

  // The input is cut at NUL bytes: the pieces are, in turn, a command text, a describe
  // request and a name to restack.
  int round = 0;
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    std::string_view piece = input.substr(start, end - start);
    switch (round++ % 3) {
      case 0: {
        (void)canvas.Modify(piece);
        break;
      }
      case 1:
        (void)canvas.Describe(piece);
        break;
      case 2:
        canvas.SetPosition(piece, "", piece.size() % 2 == 0);
        break;
    }
    CheckConsistent(canvas);
    for (const engine::Object* object : canvas.CreationOrder())
      (void)canvas.ObjectAt(object->x + 1, object->y + 1);
    start = end + 1;
  }
  (void)canvas.Describe("canvas.objects oval_1.x line_1.tag Canvas.VerticalScrollPosition");
  return 0;
}
