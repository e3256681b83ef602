// Selection: the red highlight of the selected object and the four resize handles that frame
// a selected block. Both are view state (interaction/selection.h): the view paints them, and
// the drawing never holds them.

#include <string>

#include "app/designer.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/value_text.h"

namespace flow {

namespace {

// The canvas keeps four invisible marks where the handles are. Drawings saved before the view
// painted the handles numbered their stacking keys with the handles among the objects, and
// sized the background to reach past them; the marks keep that numbering and that reach, so
// that a drawing saved after the same actions is the same file. They are view marks: never
// in a step, never saved, never painted or hit.
std::string handle_mark(std::string_view handle, const engine::Box& box) {
  return std::string("Create text(band=Detail name=") + std::string(handle) +
         " visible='0' color='0' x='" + std::to_string(box.left) + "' y='" +
         std::to_string(box.top) +
         "' height='12' width='12' text='' color='0' alignment='0' border='0' "
         "height.autosize=no  moveable=0 resizeable=0 font.face='Arial' font.height='-12' "
         "font.weight='400' font.family='2' font.pitch='2' font.charset='0' "
         "background.mode='2' background.color='0') ";
}

}  // namespace

void w_flow_design::wf_select_object(std::string object, bool selected) {
  // The last block of each kind follows the selection (a connector is no block).
  if (dw_drawing_.Describe(object + ".type") != "line") placing_.note_block(object);
  selection_.highlight(model_, object, selected);
}

void w_flow_design::wf_highlight_object(const std::string& sobject) {
  wf_select_object(sobject, true);
}

void w_flow_design::wf_select_by_name(const std::string& name) {
  // The object may have gone since the list that names it was made.
  if (name.empty() || dw_drawing_.Describe(name + ".type") == "!") return;
  // Choosing what to look at is no edit of the drawing.
  const bool modified = document_.modified();
  ue_cancelselect();
  wf_highlight_object(name);
  selection_.set_object(name);
  wf_set_modified(modified);
  ws_.post([this, name] { wf_create_resizeborder(name); });
}

void w_flow_design::remove_handles() {
  const view_marks marks(dw_drawing_);
  for (std::string_view handle : kinds::kHandles) dw_drawing_.Modify("Destroy " + std::string(handle));
  selection_.unframe();
}

void w_flow_design::wf_create_resizeborder(std::string as_object) {
  remove_handles();
  if (as_object.empty()) return;
  if (kinds::is_background(as_object) || kinds::is_grid_line(as_object) ||
      kinds::is_connector_segment(as_object) || kinds::is_handle(as_object) ||
      kinds::is_lane(as_object)) {
    return;
  }
  as_object = kinds::shape_or_self(as_object);

  const int x = text_to_units(dw_drawing_.Describe(as_object + ".x"));
  const int y = text_to_units(dw_drawing_.Describe(as_object + ".y"));
  const int w = text_to_units(dw_drawing_.Describe(as_object + ".width"));
  const int h = text_to_units(dw_drawing_.Describe(as_object + ".height"));
  const engine::Box framed{x, y, std::int64_t{x} + w, std::int64_t{y} + h};

  const view_marks marks(dw_drawing_);
  const std::vector<engine::Box> handles = handle_boxes(framed);
  std::string command;
  for (std::size_t i = 0; i < handles.size(); ++i) command += handle_mark(kinds::kHandles[i], handles[i]);
  dw_drawing_.Modify(command);
  selection_.frame(framed);
}

void w_flow_design::ue_cancelselect() {
  remove_handles();
  wf_select_object(selection_.object(), false);
  // Nothing shows the highlight once nothing is selected.
  selection_.clear_highlight();
  selection_.clear_object();
}

void w_flow_design::follow(const std::vector<MovedNode>& moved) {
  // The handles frame the block an edit moved as it is now.
  const std::string& selected = selection_.object();
  const NodeId framed = model_.node_named(selected);
  if (!framed || !selection_.handle_frame()) return;
  for (const MovedNode& node : moved)
    if (node.id == framed) wf_create_resizeborder(selected);
}

}  // namespace flow
