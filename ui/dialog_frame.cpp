#include "ui/dialog_frame.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "ui/units.h"

namespace flow::ui {

QFont dialogFont() {
  QFont font(QStringLiteral("宋体"), 9);
  font.setWeight(QFont::Normal);
  return font;
}

void placeInUnits(QWidget* widget, int x, int y, int width, int height) {
  widget->setGeometry(unitsRectToPixels(x, y, width, height));
}

OkCancelButtons addOkCancel(QDialog* dialog, int okX, int cancelX, int y) {
  auto* ok = new QPushButton(QStringLiteral("确定(&O)"), dialog);
  ok->setObjectName(QStringLiteral("cb_ok"));
  placeInUnits(ok, okX, y, 302, 92);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), dialog);
  cancel->setObjectName(QStringLiteral("cb_cancel"));
  placeInUnits(cancel, cancelX, y, 279, 92);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return {ok, cancel};
}

void centreOnScreen(QDialog* dialog, QWidget* parent) {
  if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), dialog->size());
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
  }
}

}  // namespace flow::ui
