#include "core/edit_step.h"

#include "app/designer.h"

namespace flow {

edit_step::edit_step(w_flow_design& designer, const std::string& label) : designer_(designer) {
  designer_.dw_drawing.BeginStep(label);
  if (!label.empty()) designer_.ib_gesture_named = true;
}

edit_step::~edit_step() {
  if (designer_.dw_drawing.EndStep()) designer_.wf_set_modified(true);
}

}  // namespace flow
