#include "ui/window_fit.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace flow::ui {
namespace {

// Until the window manager has framed the window its frame is not known: a title bar is
// assumed, as the style draws one.
QMargins frameOf(const QWidget& window) {
  if (const QWindow* handle = window.windowHandle()) {
    const QMargins margins = handle->frameMargins();
    if (!margins.isNull()) return margins;
  }
  return QMargins(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}

}  // namespace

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
  const QRect fitted = fittedGeometry(wanted, frameOf(window), screen->availableGeometry());
  if (fitted.topLeft() != wanted.topLeft()) window.move(fitted.topLeft());
  if (fitted.size() != wanted.size()) window.resize(fitted.size());
}

}  // namespace flow::ui
