// The canvas from the keyboard (Esc gives up what is under way, the arrow keys move the
// selected block, F2 or Enter opens the property dialog of the selected block or the
// condition of the selected connector), and the double click and the right click that open
// them and the menus.

#include <algorithm>
#include <string>

#include "app/designer.h"
#include "interaction/lane_menu.h"
#include "core/object_kinds.h"
#include "core/value_text.h"
#include "interaction/condition_edit.h"
#include "interaction/context_menus.h"
#include "interaction/property_edit.h"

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
  ToolEscape escape;
  escape.normal_pointer = [this] { dw_drawing_.Modify("Canvas.Pointer=''"); };
  escape.keep_start_step = [this](const std::string& start) {
    // A start pick on a caption brought the caption to the top, and the drawing keeps that
    // (its order is saved): the step stays, named for what it did, as the text menu's item
    // that does the same is, not as a move.
    Gesture& gesture = edits_.gesture();
    if (gesture.held() && !start.empty() && !gesture.named() && dw_drawing_.StepChanged()) {
      m_flow_design_text menu;
      dw_drawing_.RenameStep(item_caption(menu.m_text_options, "m_totop") + " " + wf_step_object(start));
      gesture.note_named();
    }
  };
  if (tools_.armed().escape(tools_, escape)) {
    wf_end_gesture();  // the step of a start pick ends with it
    return;
  }
  wf_drop_selection();
}

bool w_flow_design::ue_move_selected(int dx, int dy) {
  const std::string name = selection_.object();
  const bool movable =
      kinds::is_shape(name) || kinds::is_caption(name) || kinds::is_text_block(name);
  if (!movable || dw_drawing_.Find(name) == nullptr) return false;

  const int x = text_to_units(dw_drawing_.Describe(name + ".x"));
  const int y = text_to_units(dw_drawing_.Describe(name + ".y"));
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
  return wf_edit_properties(selection_.object());
}

int w_flow_design::dw_drawing_doubleclicked() {
  // A double click is a press: what it edits is the step that its release closes, and a
  // release that follows an edit cancelled moves nothing.
  wf_begin_gesture();
  return wf_edit_properties(wf_object_at_pointer());
}

int w_flow_design::wf_edit_properties(std::string name) {
  if (kinds::is_lane(name)) return ue_rename_lane(name) ? 1 : 0;
  // What a connector says of itself is its condition.
  if (kinds::is_connector_segment(name))
    return edit_condition(edits_, ws_, FlowModel::edge_of_segment(name));
  return edit_properties(edits_, ws_, std::move(name));
}

int w_flow_design::dw_drawing_rbuttondown() {
  wf_end_gesture();  // a press whose release never came
  const std::string pressed = wf_object_at_pointer();
  if (kinds::is_lane(pressed)) {
    open_lane_menu(edits_, ws_, LaneId{kinds::lane_number(pressed)}, [this] { ue_cancelselect(); });
    return 0;
  }
  menus_.open(pressed);
  return 0;
}

}  // namespace flow
