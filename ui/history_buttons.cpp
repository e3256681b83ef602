#include "ui/history_buttons.h"

#include <QPushButton>
#include <QString>
#include <QVariant>

#include "app/designer.h"
#include "ui/main_window.h"
#include "ui/shortcuts.h"

namespace flow::ui {
namespace {

// The step a button's tooltip names, as it was last built.
constexpr const char* kShownStep = "shownStep";

// Called on every edit of the drawing, a connector redraw sending hundreds: the tooltip is
// built again only when the step it names is another.
void show(QPushButton* button, bool enabled, const std::string& tip) {
  if (!button) return;
  button->setEnabled(enabled);
  const QString step = QString::fromStdString(tip);
  const QVariant shown = button->property(kShownStep);
  if (shown.isValid() && shown.toString() == step) return;
  button->setProperty(kShownStep, step);
  button->setToolTip(buttonToolTip(*button, step));
}

}  // namespace

void showHistoryButtons(MainWindow& window) {
  const w_flow_design& designer = window.designer();
  show(window.button("cb_14"), designer.canvas().CanUndo(), designer.wf_undo_tip());
  show(window.button("cb_15"), designer.canvas().CanRedo(), designer.wf_redo_tip());
}

}  // namespace flow::ui
