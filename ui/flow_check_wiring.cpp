#include "ui/flow_check_wiring.h"

#include "ui/flow_check_list.h"
#include "ui/flowdata_grid.h"
#include "ui/scroll_into_view.h"

namespace flow::ui {

void wireFlowCheck(w_flow_design& designer, FlowDataGrid& grid, CanvasView& canvas) {
  grid.checkList()->onObjectChosen([&designer, &canvas](const std::string& name) {
    designer.wf_select_by_name(name);
    scrollIntoView(canvas, name);
  });
}

}  // namespace flow::ui
