#include "ui/flow_check_wiring.h"

#include <QRect>

#include "ui/canvas_view.h"
#include "ui/flow_check_list.h"
#include "ui/flowdata_grid.h"
#include "ui/scroll_into_view.h"

namespace flow::ui {
namespace {

// The part of the canvas's viewport that `window` hides (its pixels; empty when none): the
// flow-data window stays above the main window.
QRect coveredPart(const CanvasView& canvas, const QWidget& window) {
  if (!window.isVisible()) return {};
  const QWidget* port = canvas.viewport();
  const QRect frame = window.frameGeometry();
  const QRect local(port->mapFromGlobal(frame.topLeft()), frame.size());
  return local.intersected(port->rect());
}

}  // namespace

void wireFlowCheck(w_flow_design& designer, FlowDataGrid& grid, CanvasView& canvas) {
  grid.checkList()->onObjectChosen([&designer, &grid, &canvas](const std::string& name) {
    designer.wf_select_by_name(name);
    scrollIntoView(canvas, name, coveredPart(canvas, grid));
  });
}

}  // namespace flow::ui
