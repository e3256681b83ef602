#include "ui/history_buttons.h"

#include <QPushButton>
#include <QString>

#include "app/designer.h"
#include "ui/main_window.h"
#include "ui/shortcuts.h"

namespace flow::ui {
namespace {

void show(QPushButton* button, bool enabled, const std::string& tip) {
  if (!button) return;
  button->setEnabled(enabled);
  button->setToolTip(buttonToolTip(*button, QString::fromStdString(tip)));
}

}  // namespace

void showHistoryButtons(MainWindow& window) {
  const w_flow_design& designer = window.designer();
  show(window.button("cb_14"), designer.dw_drawing.CanUndo(), designer.wf_undo_tip());
  show(window.button("cb_15"), designer.dw_drawing.CanRedo(), designer.wf_redo_tip());
}

}  // namespace flow::ui
