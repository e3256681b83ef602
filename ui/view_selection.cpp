#include "ui/view_selection.h"

#include "app/designer.h"
#include "canvas/object_kinds.h"

namespace flow::ui {

std::vector<std::string> selectedObjects(const w_flow_design& designer) {
  const std::string& name = designer.is_selected_object;
  if (name.empty() || kinds::is_background(name) || kinds::is_grid_line(name)) return {};
  if (kinds::is_connector_segment(name)) return {kinds::connector_of_segment(name)};
  return {kinds::shape_or_self(name)};
}

}  // namespace flow::ui
