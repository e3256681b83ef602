// The canvas from the keyboard: Esc gives up what is under way, the arrow keys move the
// selected block, F2 or Enter opens the property dialog of the selected block.

#include <algorithm>
#include <string>

#include "app/designer.h"
#include "canvas/object_kinds.h"
#include "canvas/value_text.h"
#include "interaction/context_menus.h"

namespace flow {

namespace {

// A step towards the top or the left never takes a coordinate below 0: a block pushed past
// the canvas's edge could no longer be reached with the scroll bars. One already beyond the
// edge (from a file) stays where it is.
int stepped(int value, int step) {
  if (step >= 0) return value + step;
  return value < 0 ? value : std::max(0, value + step);
}

}  // namespace

void w_flow_design::ue_escape() {
  if (!is_state.empty()) {
    // The armed tool, and a connector whose start is already picked, are given up. The
    // pointer goes back to normal; giving up a tool is not an edit of the drawing.
    const std::string start = is_start_obj;
    is_state.clear();
    is_start_obj.clear();
    is_end_obj.clear();
    dw_drawing.Modify("Canvas.Pointer=''");
    // A start pick on a caption brought the caption to the top, and the drawing keeps that
    // (its order is saved): the step stays, named for what it did, as the text menu's item
    // that does the same is, not as a move.
    if (ib_gesture_held && !start.empty() && !ib_gesture_named && dw_drawing.StepChanged()) {
      m_flow_design_text menu;
      dw_drawing.RenameStep(item_caption(menu.m_text_options, "m_totop") + " " + wf_step_object(start));
      ib_gesture_named = true;
    }
    wf_end_gesture();  // the step of a start pick ends with it
    return;
  }
  wf_drop_selection();
}

bool w_flow_design::ue_move_selected(int dx, int dy) {
  const std::string name = is_selected_object;
  const bool movable =
      kinds::is_shape(name) || kinds::is_caption(name) || kinds::is_text_block(name);
  if (!movable || dw_drawing.Find(name) == nullptr) return false;

  const int x = text_to_units(dw_drawing.Describe(name + ".x"));
  const int y = text_to_units(dw_drawing.Describe(name + ".y"));
  const int new_x = stepped(x, dx), new_y = stepped(y, dy);
  if (new_x == x && new_y == y) return true;  // at the edge: the key is used up all the same
  // The move and its follow-up are one step, as a drag's are.
  wf_begin_gesture();
  wf_note_gesture_target();
  wf_modifydw(name + ".x=" + std::to_string(new_x) + " " + name + ".y=" + std::to_string(new_y));
  // The caption, the handles and the connectors follow as after a drag.
  dw_drawing_lbuttonup();
  return true;
}

int w_flow_design::ue_edit_selected() {
  return wf_edit_properties(is_selected_object);
}

}  // namespace flow
