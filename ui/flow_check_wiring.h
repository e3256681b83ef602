#pragma once
// What the main window adds for the flow check and the BPMN export: a finding chosen under
// the flow-data grid selects its object on the canvas and scrolls it into view, and
// Ctrl+Shift+E ("导出 BPMN") exports the drawing.

#include "app/designer.h"

class QWidget;

namespace flow::ui {

class CanvasView;
class FlowDataGrid;

void wireFlowCheck(QWidget& window, w_flow_design& designer, FlowDataGrid& grid,
                   CanvasView& canvas);

}  // namespace flow::ui
