#include "ui/flow_check_wiring.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "ui/canvas_view.h"
#include "ui/flow_check_list.h"
#include "ui/flowdata_grid.h"
#include "ui/scroll_into_view.h"

namespace flow::ui {

void wireFlowCheck(QWidget& window, w_flow_design& designer, FlowDataGrid& grid,
                   CanvasView& canvas) {
  grid.checkList()->onObjectChosen([&designer, &canvas](const std::string& name) {
    designer.wf_select_by_name(name);
    scrollIntoView(canvas, name);
  });

  auto* exportBpmn = new QAction(QStringLiteral("导出 BPMN"), &window);
  exportBpmn->setObjectName(QStringLiteral("export_bpmn"));
  exportBpmn->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
  exportBpmn->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(exportBpmn, &QAction::triggered, &window,
                   [&designer] { designer.ue_export_bpmn(); });
  window.addAction(exportBpmn);
}

}  // namespace flow::ui
