// Undo and redo of the drawing's steps, the step of a press on the canvas, and how steps are
// named for the tooltips of 撤销 and 重做. The canvas keeps the steps (engine/journal.h); the
// designer decides where a step begins and ends, and keeps the view marks out of them.
#include <string>

#include "app/designer.h"
#include "core/object_kinds.h"
#include "core/value_text.h"

namespace flow {
namespace {

constexpr const char* kUndoWord = "撤销";
constexpr const char* kRedoWord = "重做";
// The text a new caption or text block shows until it is named: no name to show yet.
constexpr const char* kUnnamedText = "none";
// How much of a block's text a step's name shows, in characters.
constexpr std::size_t kShownCharacters = 16;

// The first `count` characters of a UTF-8 text, on one line.
std::string shortened(const std::string& text, std::size_t count) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool starts_character = (c & 0xC0) != 0x80;
    if (starts_character && ++characters > count) return out + "…";
    out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : text[i];
  }
  return out;
}

// With no step to name the tooltip says what the button does in general, as every other
// button's does: an empty answer leaves it that line.
std::string tip(const char* word, const std::string& label) {
  return label.empty() ? std::string() : std::string(word) + "：" + label;
}

}  // namespace

void w_flow_design::cb_14_clicked() { ue_undo(); }
void w_flow_design::cb_15_clicked() { ue_redo(); }

void w_flow_design::ue_undo() { wf_history_step(true); }
void w_flow_design::ue_redo() { wf_history_step(false); }

void w_flow_design::wf_history_step(bool back) {
  wf_end_gesture();
  if (!(back ? dw_drawing.CanUndo() : dw_drawing.CanRedo())) return;
  // Neither a red caption nor the handles of an object may outlive the step that is taken
  // back or made again, and a half-picked connector may name an object that goes with it.
  wf_drop_selection();
  if (back) {
    dw_drawing.Undo();
  } else {
    dw_drawing.Redo();
  }
  wf_set_modified(!dw_drawing.AtSavePoint());
}

std::string w_flow_design::wf_undo_tip() const {
  return tip(kUndoWord, dw_drawing.UndoLabel());
}

std::string w_flow_design::wf_redo_tip() const {
  return tip(kRedoWord, dw_drawing.RedoLabel());
}

std::string w_flow_design::wf_step_object(const std::string& name) const {
  if (kinds::is_connector_segment(name)) return kinds::connector_of_segment(name);
  const std::string block = kinds::shape_or_self(name);
  if (!kinds::is_shape(block) && !kinds::is_text_block(block)) return block;
  const engine::Object* holder = dw_drawing.Find(kinds::text_holder_of(block));
  if (!holder || is_blank(holder->text) || holder->text == kUnnamedText) return block;
  return block + "（" + shortened(holder->text, kShownCharacters) + "）";
}

// ---- The step of a press ----------------------------------------------------------------------

void w_flow_design::wf_begin_gesture() {
  if (ib_gesture && ib_gesture_held) {
    ib_gesture_held = false;
    // The end pick of a connector continues the step of its start pick, which may have
    // brought a caption to the front: picking and drawing are one step.
    if (is_state == "line_t" && !is_start_obj.empty()) {
      ++ii_gesture_count;
      return;
    }
  }
  wf_end_gesture();  // a press whose release never came
  dw_drawing.BeginStep();
  ib_gesture = true;
  ++ii_gesture_count;
  ib_gesture_named = false;
  is_gesture_object.clear();
}

void w_flow_design::wf_note_gesture_target() {
  if (!ib_gesture) return;
  is_gesture_object = is_selected_object;
  const engine::Object* target = dw_drawing.Find(is_gesture_object);
  if (!target) return;
  ii_gesture_box[0] = target->x;
  ii_gesture_box[1] = target->y;
  ii_gesture_box[2] = target->width;
  ii_gesture_box[3] = target->height;
}

void w_flow_design::wf_end_gesture(int gesture) {
  if (gesture == ii_gesture_count && !ib_gesture_held) wf_end_gesture();
}

void w_flow_design::wf_end_gesture() {
  if (!ib_gesture) return;
  ib_gesture = false;
  ib_gesture_held = false;
  if (!ib_gesture_named && dw_drawing.StepChanged()) {
    // Nothing in the press named the step: the drag did. A changed size is a resize.
    const engine::Object* target = dw_drawing.Find(is_gesture_object);
    const bool resized = target && (target->width != ii_gesture_box[2] ||
                                    target->height != ii_gesture_box[3]);
    const std::string what = is_gesture_object.empty() || kinds::is_background(is_gesture_object)
                                 ? std::string()
                                 : " " + wf_step_object(is_gesture_object);
    dw_drawing.RenameStep((resized ? "调整大小" : "移动") + what);
  }
  if (dw_drawing.EndStep()) wf_set_modified(true);
}

}  // namespace flow
