// The background rectangle sizing_grid. Every click that hits no drawn object must land on
// it, so that a block tool places its block wherever the user clicks, after scrolling too:
// it lies under the whole grid area, the whole control and every object of the drawing.
// Sizing it is view upkeep, not an edit: its commands go to the canvas directly.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/designer.h"
#include "core/drawing_extent.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/unit_limit.h"
#include "core/value_text.h"

namespace flow {

namespace {

const std::string kName(kinds::kBackground);

// At a zoom below 1 the control shows more of the drawing than its own size.
int shown_units(int control_units, float zoom) {
  if (!(zoom > 0.0f)) return control_units;
  return static_cast<int>(std::ceil(control_units / zoom));
}

// The background reaches a little past the drawing (an empty drawing needs none).
int with_room(long long reach) {
  if (reach <= 0) return 0;
  return static_cast<int>(std::min<long long>(reach + kRoomPastTheDrawing, kUnitLimit));
}

}  // namespace

w_flow_design::BackgroundSize w_flow_design::background_size() const {
  return background_size(ir_zoom_);
}

w_flow_design::BackgroundSize w_flow_design::background_size(float zoom) const {
  const DrawingReach reach = drawing_reach(dw_drawing_);
  return {std::max({ii_max_x_, shown_units(dw_drawing_.Width(), zoom), with_room(reach.right)}),
          std::max({ii_max_y_, shown_units(dw_drawing_.Height(), zoom), with_room(reach.bottom)})};
}

std::vector<std::string> w_flow_design::background_as_saved() const {
  // Zoom belongs to the window: a file holds the background as the window at 100 % has it.
  if (!background_zoomed_ && ir_zoom_ == 1.0f) return {};
  const BackgroundSize size = background_size(1.0f);
  return {kName + ".width=" + std::to_string(size.width),
          kName + ".height=" + std::to_string(size.height)};
}

void w_flow_design::fit_background() {
  const view_marks marks(dw_drawing_);
  const BackgroundSize size = background_size();
  background_zoomed_ = ir_zoom_ != 1.0f;
  grown_right_ = grown_bottom_ = 0;  // the background lies under all of the drawing now
  dw_drawing_.Modify(kName + ".x=0");
  dw_drawing_.Modify(kName + ".y=0");
  dw_drawing_.Modify(kName + ".width=" + std::to_string(size.width));
  dw_drawing_.Modify(kName + ".height=" + std::to_string(size.height));
  wf_fit_grid();
}

void w_flow_design::fit_background_if_outgrown() {
  // The drawing can only have outgrown the background through the objects created or moved
  // since it was fitted: nothing of the drawing is read after a move that stayed on it.
  const int width = text_to_units(dw_drawing_.Describe(kName + ".width"));
  const int height = text_to_units(dw_drawing_.Describe(kName + ".height"));
  const bool control_outgrown = width < std::max(ii_max_x_, shown_units(dw_drawing_.Width(), ir_zoom_)) ||
                                height < std::max(ii_max_y_, shown_units(dw_drawing_.Height(), ir_zoom_));
  if (control_outgrown || with_room(grown_right_) > width || with_room(grown_bottom_) > height)
    fit_background();
}

void w_flow_design::wf_set_zoom(float zoom) {
  ir_zoom_ = zoom;
  // Zoomed out, the control shows more of the drawing: the background lies under all of it.
  fit_background_if_outgrown();
}

}  // namespace flow
