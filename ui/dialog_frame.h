#pragma once

#include <QFont>

class QDialog;
class QPushButton;
class QWidget;

namespace flow::ui {

// What the designer's own small dialogs share: their font, geometry in window units, the
// 确定/取消 pair on one row, and a place in the middle of the screen.

QFont dialogFont();

void placeInUnits(QWidget* widget, int x, int y, int width, int height);

struct OkCancelButtons {
  QPushButton* ok;
  QPushButton* cancel;
};

// 确定 (the default button) at (okX, y) and 取消 at (cancelX, y), wired to accept and reject.
OkCancelButtons addOkCancel(QDialog* dialog, int okX, int cancelX, int y);

void centreOnScreen(QDialog* dialog, QWidget* parent);

}  // namespace flow::ui
