// The background rectangle sizing_grid. Every click that hits no drawn object must land on
// it, so that a block tool places its block wherever the user clicks, after scrolling too:
// it lies under the whole grid area, the whole control and every object of the drawing.
// Sizing it is view upkeep, not an edit: its commands go to the canvas directly.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/designer.h"
#include "canvas/drawing_extent.h"
#include "canvas/history_scope.h"
#include "canvas/object_kinds.h"
#include "canvas/value_text.h"

namespace flow {

namespace {

const std::string kName(kinds::kBackground);

// At a zoom below 1 the control shows more of the drawing than its own size.
int shown_units(int control_units, float zoom) {
  if (!(zoom > 0.0f)) return control_units;
  return static_cast<int>(std::ceil(control_units / zoom));
}

}  // namespace

w_flow_design::BackgroundSize w_flow_design::background_size() const {
  const DrawingReach reach = drawing_reach(dw_drawing);
  return {std::max({ii_max_x, shown_units(dw_drawing.Width(), ir_zoom), reach.right}),
          std::max({ii_max_y, shown_units(dw_drawing.Height(), ir_zoom), reach.bottom})};
}

void w_flow_design::fit_background() {
  const view_marks marks(dw_drawing);
  const BackgroundSize size = background_size();
  dw_drawing.Modify(kName + ".x=0");
  dw_drawing.Modify(kName + ".y=0");
  dw_drawing.Modify(kName + ".width=" + std::to_string(size.width));
  dw_drawing.Modify(kName + ".height=" + std::to_string(size.height));
}

void w_flow_design::fit_background_if_outgrown() {
  // Only the selected block has moved or changed its size (a dragged caption takes its shape
  // along, inside whose box it lies), so only its box is measured here: the whole drawing is
  // measured only when the background has to grow.
  const std::string block = kinds::shape_or_self(is_selected_object);
  if (block.empty() || kinds::is_background(block)) return;
  auto number = [this](const std::string& request) {
    return static_cast<long long>(text_to_units(dw_drawing.Describe(request)));
  };
  const long long x = number(block + ".x"), y = number(block + ".y");
  const long long right = std::max(x, x + number(block + ".width"));
  const long long bottom = std::max(y, y + number(block + ".height"));
  if (right > number(kName + ".width") || bottom > number(kName + ".height")) fit_background();
}

}  // namespace flow
