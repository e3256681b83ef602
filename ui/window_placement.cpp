#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ui/designer_settings.h"
#include "ui/window_fit.h"

namespace flow::ui {
namespace {

const QString kPlacementKey = QStringLiteral("window/geometry");
constexpr double kFirstShare = 0.8;

}  // namespace

QRect firstPlacement(QSize least, const QMargins& frame, const QRect& available) {
  const QSize share(static_cast<int>(available.width() * kFirstShare),
                    static_cast<int>(available.height() * kFirstShare));
  const QSize inside = share.shrunkBy(frame).expandedTo(least);
  QRect outer(QPoint(0, 0), inside.grownBy(frame));
  outer.moveCenter(available.center());
  return fittedGeometry(QRect(outer.topLeft(), inside), frame, available);
}

void placeWindow(QWidget& window) {
  const QByteArray left = designerSettings().value(kPlacementKey).toByteArray();
  // Qt brings a window left on a screen that is gone back onto one that is there.
  if (!left.isEmpty() && window.restoreGeometry(left)) return;
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect first = firstPlacement(window.size(), windowFrame(window), screen->availableGeometry());
  window.move(first.topLeft());
  window.resize(first.size());
}

void rememberWindowPlacement(const QWidget& window) {
  designerSettings().setValue(kPlacementKey, window.saveGeometry());
}

}  // namespace flow::ui
