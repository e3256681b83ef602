#pragma once
// What the main window adds for the flow check: a finding chosen under the flow-data grid
// selects its object on the canvas and scrolls it into view.

#include "app/designer.h"

namespace flow::ui {

class CanvasView;
class FlowDataGrid;

void wireFlowCheck(w_flow_design& designer, FlowDataGrid& grid, CanvasView& canvas);

}  // namespace flow::ui
