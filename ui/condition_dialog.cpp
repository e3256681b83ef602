#include "ui/condition_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "render/line_breaks.h"
#include "ui/dialog_frame.h"
#include "ui/units.h"

namespace flow::ui {
ConditionDialog::ConditionDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("w_flow_design_condition"));
  setWindowTitle(QStringLiteral("设置条件"));
  setFont(dialogFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(212, 208, 200));  // the button face, as the others
  setPalette(palette);
  setAutoFillBackground(true);
  setFixedSize(unitsRectToPixels(0, 0, 1440, 460).size());

  auto* st_condition = new QLabel(QStringLiteral("条件："), this);
  st_condition->setObjectName(QStringLiteral("st_condition"));
  placeInUnits(st_condition, 60, 76, 200, 56);
  sle_condition_ = new QLineEdit(this);
  sle_condition_->setObjectName(QStringLiteral("sle_condition"));
  sle_condition_->setPlaceholderText(QStringLiteral("例如：同意；留空则去掉条件"));
  placeInUnits(sle_condition_, 260, 60, 1120, 84);
  st_condition->setBuddy(sle_condition_);

  const OkCancelButtons buttons = addOkCancel(this, 760, 1101, 300);
  cb_ok_ = buttons.ok;
  cb_cancel_ = buttons.cancel;
  setTabOrder(sle_condition_, cb_ok_);
  setTabOrder(cb_ok_, cb_cancel_);
  centreOnScreen(this, parent);
}

void ConditionDialog::setCondition(const std::string& condition) {
  // A condition that a file gave several lines is shown, and kept, on one.
  QString shown = withNewlineBreaks(condition);
  shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
  sle_condition_->setText(shown);
}

std::string ConditionDialog::condition() const { return sle_condition_->text().trimmed().toStdString(); }

// The condition is ready to be typed over, as the property dialog's name is.
void ConditionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  sle_condition_->setFocus(Qt::OtherFocusReason);
  sle_condition_->selectAll();
}

bool runConditionDialog(QWidget* parent, std::string& condition) {
  ConditionDialog dialog(parent);
  dialog.setCondition(condition);
  if (dialog.exec() != QDialog::Accepted) return false;
  condition = dialog.condition();
  return true;
}

}  // namespace flow::ui
