// Lanes in the window: 新建泳道, and a press on a lane's header or lower edge, whose drag the
// release makes into a new place in the order or a new height (core/lane_edits.h).

#include <string>

#include "app/designer.h"
#include "core/lanes.h"
#include "core/object_kinds.h"
#include "interaction/lane_menu.h"

namespace flow {

void w_flow_design::cb_20_clicked() { ws_.post([this] { ue_create_lane(); }); }

void w_flow_design::ue_create_lane() {
  ue_cancelselect();
  const LaneId lane = add_lane(edits_, next_lane_title(dw_drawing_));
  if (!lane) return;
  fit_background_if_outgrown();
  const std::string name = kinds::lane_name(lane.value);
  wf_highlight_object(name);
  selection_.set_object(name);
}

bool w_flow_design::ue_rename_lane(const std::string& lane) {
  if (!kinds::is_lane(lane)) return false;
  return rename_lane_in_dialog(edits_, ws_, LaneId{kinds::lane_number(lane)});
}

void w_flow_design::note_lanes_at_press(const std::string& pressed) {
  lanes_at_press_.clear();
  if (kinds::is_lane(pressed)) lanes_at_press_ = lane_boxes(dw_drawing_);
}

void w_flow_design::settle_dragged_lane() {
  if (lanes_at_press_.empty()) return;
  const std::vector<LaneBox> before = std::move(lanes_at_press_);
  lanes_at_press_.clear();
  if (!edits_.gesture().under_way()) return;
  settle_lanes(edits_, before);
}

}  // namespace flow
