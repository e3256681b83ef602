// The follow-up after the left button is released on the canvas: the canvas moves and sizes
// objects by itself, so the captions have to be fitted to their shapes again (or a shape
// brought under its dragged caption), the handles redrawn and the connectors of the moved
// blocks redrawn. It serves the selected object and every block the press moved.

#include <string>

#include "app/designer.h"
#include "core/object_kinds.h"

namespace flow {

int w_flow_design::dw_drawing_lbuttonup() {
  // A lane dragged by its header or its lower edge takes its blocks along, or moves the lanes
  // below, now: the follow-ups below then serve what that moved.
  if (moves_ != moves_at_press_) settle_dragged_lane();
  lanes_at_press_.clear();
  // A release that moved and resized nothing since the click leaves captions and connectors
  // as they were (fitting them would only restack objects: an edit of the drawing out of a
  // mere click); the handles are drawn again for what is selected, and a block the click
  // placed past the background's edge takes the background along.
  if (moves_ == moves_at_press_) {
    ws_.post([this, selected = selection_.object(), gesture = edits_.gesture().count()] {
      wf_create_resizeborder(selected);
      fit_background_if_outgrown();
      wf_end_gesture(gesture);
    });
    return 0;
  }
  // A release without its press still makes its follow-up one step.
  if (!edits_.gesture().under_way()) wf_begin_gesture();
  ws_.post([this] { redraw_oval(); });
  ws_.post([this] { redraw_rr(); });
  ws_.post([this] { redraw_r(); });
  ws_.post([this] { redraw_p(); });
  ws_.post([this] { redraw_dec(); });
  // The handles frame what is selected now, even if the selection changes before they run.
  ws_.post([this, selected = selection_.object()] { wf_create_resizeborder(selected); });
  // A block moved or sized past the background's edge takes the background with it, so
  // that clicks beside it still land on the background. The step of the move ends with the
  // last follow-up.
  ws_.post([this, gesture = edits_.gesture().count()] {
    redraw_lines();
    fit_background_if_outgrown();
    wf_end_gesture(gesture);
  });
  return 0;
}

int w_flow_design::redraw_oval() { return redraw_block_follow(NodeKind::Ellipse); }
int w_flow_design::redraw_rr() { return redraw_block_follow(NodeKind::RoundRectangle); }
int w_flow_design::redraw_r() { return redraw_block_follow(NodeKind::Rectangle); }
int w_flow_design::redraw_p() { return redraw_block_follow(NodeKind::Picture); }
int w_flow_design::redraw_dec() { return redraw_block_follow(NodeKind::Decision); }

int w_flow_design::redraw_block_follow(NodeKind kind) {
  return captions_.follow_kind(kind, selection_.object(), model_.moved());
}

int w_flow_design::redraw_lines() {
  // The connectors of the selected object (a caption stands for its shape, whose name the
  // tags hold) and of every block moved since the press, each redrawn once.
  std::vector<std::string> names;
  const std::string& selected = selection_.object();
  if (!selected.empty() && kinds::may_have_connectors(selected)) {
    names.push_back(selected);
    if (kinds::is_caption(selected)) names.push_back(kinds::shape_of_caption(selected));
  }
  for (const MovedNode& node : model_.take_moved()) {
    const std::string& block = model_.name_of(node.id);
    names.push_back(block);
    if (kinds::is_shape(block)) names.push_back(kinds::caption_of(block));
  }
  const int result = connectors_.redraw_touching(names);
  // What the redraw moved follows nothing more.
  model_.forget_moved();
  return result;
}

}  // namespace flow
