#include "ui/window_fit.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace flow::ui {

QMargins windowFrame(const QWidget& window) {
  if (const QWindow* handle = window.windowHandle()) {
    const QMargins margins = handle->frameMargins();
    if (!margins.isNull()) return margins;
  }
  return QMargins(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}

QRect fittedGeometry(const QRect& wanted, const QMargins& frame, const QRect& available) {
  QRect outer(wanted.topLeft(), wanted.size().grownBy(frame).boundedTo(available.size()));
  // Moved as little as it takes: first back from the right and bottom, then from the left
  // and top, so that the title bar is always on the screen.
  outer.moveRight(std::min(outer.right(), available.right()));
  outer.moveBottom(std::min(outer.bottom(), available.bottom()));
  outer.moveLeft(std::max(outer.left(), available.left()));
  outer.moveTop(std::max(outer.top(), available.top()));
  return QRect(outer.topLeft(), outer.size().shrunkBy(frame));
}

void fitWindowToScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect wanted(window.pos(), window.size());
  const QRect fitted = fittedGeometry(wanted, windowFrame(window), screen->availableGeometry());
  if (fitted.topLeft() != wanted.topLeft()) window.move(fitted.topLeft());
  if (fitted.size() != wanted.size()) window.resize(fitted.size());
}

}  // namespace flow::ui
