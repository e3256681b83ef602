#include "ui/property_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "render/line_breaks.h"
#include "ui/description_edit.h"
#include "ui/dialog_frame.h"
#include "ui/units.h"

namespace flow::ui {
namespace {

// The button-face colour of the dialog and its tab page.
const QColor kButtonFace(212, 208, 200);

void paintButtonFace(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, kButtonFace);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Ctrl with either Enter key (the keypad's carries the keypad modifier too).
bool isCommitKey(const QKeyEvent& event) {
  const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// The edit shows line breaks as "\n"; the designer speaks CR LF (a lone CR counts as one break).
std::string fromEditText(QString text) {
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}

}  // namespace

PropertyDialog::PropertyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("w_flow_design_text"));
  setWindowTitle(QStringLiteral("设置对象属性"));
  setFont(dialogFont());
  paintButtonFace(this);
  setFixedSize(unitsRectToPixels(0, 0, 1934, 1320).size());

  // Controls are created in the order Tab visits them: 名称, 描述, 确定, 取消, and round to 名称.
  tab_1_ = new QTabWidget(this);
  tab_1_->setObjectName(QStringLiteral("tab_1"));
  placeInUnits(tab_1_, 32, 32, 1861, 1052);
  // The one tab page takes the focus when clicked, but is no stop of Tab: a stop there would
  // show nothing the user could act on.
  tab_1_->setFocusPolicy(Qt::ClickFocus);
  tab_1_->tabBar()->setFocusPolicy(Qt::ClickFocus);
  auto* tabpage_1 = new QWidget;
  tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
  paintButtonFace(tabpage_1);
  tab_1_->addTab(tabpage_1, QStringLiteral("基本信息"));
  tab_1_->setCurrentIndex(0);

  auto* st_1 = new QLabel(QStringLiteral("名称："), tabpage_1);
  st_1->setObjectName(QStringLiteral("st_1"));
  placeInUnits(st_1, 73, 52, 347, 56);
  auto* st_2 = new QLabel(QStringLiteral("描述："), tabpage_1);
  st_2->setObjectName(QStringLiteral("st_2"));
  placeInUnits(st_2, 73, 156, 343, 76);
  // The labels are disabled controls (they never take focus or clicks) but keep their text
  // colour, the window text colour, rather than turning grey.
  for (QLabel* label : {st_1, st_2}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     palette.color(QPalette::Active, QPalette::WindowText));
    label->setPalette(palette);
    label->setEnabled(false);
  }

  mle_text_ = new QLineEdit(tabpage_1);
  mle_text_->setObjectName(QStringLiteral("mle_text"));
  placeInUnits(mle_text_, 265, 36, 1518, 84);

  sle_prg_ = new DescriptionEdit(tabpage_1);
  sle_prg_->setObjectName(QStringLiteral("sle_prg"));
  placeInUnits(sle_prg_, 265, 136, 1518, 764);
  sle_prg_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sle_prg_->raise();

  const OkCancelButtons buttons = addOkCancel(this, 1289, 1614, 1116);
  cb_ok_ = buttons.ok;
  cb_cancel_ = buttons.cancel;

  setTabOrder(mle_text_, sle_prg_);
  setTabOrder(sle_prg_, cb_ok_);
  setTabOrder(cb_ok_, cb_cancel_);

  centreOnScreen(this, parent);
}

void PropertyDialog::setTexts(const std::string& name, const std::string& description) {
  mle_text_->setText(withNewlineBreaks(name));
  sle_prg_->setPlainText(withNewlineBreaks(description));
}

std::string PropertyDialog::name() const { return fromEditText(mle_text_->text()); }

std::string PropertyDialog::description() const {
  return fromEditText(sle_prg_->toPlainText());
}

// However the dialog was opened, the name is ready to be typed over: the first key typed
// replaces it, and nothing typed goes to a control that shows no text.
void PropertyDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  mle_text_->setFocus(Qt::OtherFocusReason);
  mle_text_->selectAll();
}

void PropertyDialog::keyPressEvent(QKeyEvent* event) {
  if (isCommitKey(*event)) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool runPropertyDialog(QWidget* parent, std::string& name, std::string& description) {
  PropertyDialog dialog(parent);
  dialog.setTexts(name, description);
  if (dialog.exec() != QDialog::Accepted) return false;
  name = dialog.name();
  description = dialog.description();
  return true;
}

}  // namespace flow::ui
