// The canvas view's zoom: the scale it shows the drawing at, the scroll ranges and positions
// at that scale, the wheel and pinch gestures that change it, fitting the whole drawing, and
// the label that shows the scale for a moment after each change.

#include <QGestureEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/object_kinds.h"
#include "ui/canvas_view.h"

namespace flow::ui {
namespace {

// One notch of a mouse wheel, in eighths of a degree; smooth wheels send parts of it.
constexpr int kWheelNotch = 120;
// How long the scale label stays after a change (ms).
constexpr int kScaleLabelMilliseconds = 1200;
// Room left around the drawing when it is fitted into the view (pixels).
constexpr int kFitMarginPixels = 12;

// The scroll bar value that shows `units` at the viewport's corner.
int barValueOf(const ViewScale& scale, int units) {
  return static_cast<int>(std::lround(scale.pixelsOf(units)));
}

// The outer boxes of the drawn objects: the background, the grid lines and the selection
// handles are view furniture, not part of the drawing.
bool drawnExtent(const engine::Canvas& canvas, engine::Box& extent) {
  bool any = false;
  canvas.ForEachObject(engine::Canvas::StackOrder::BackToFront, [&](const engine::Object& object) {
    if (!canvas.IsPainted(object) || kinds::is_view_furniture(object.name)) return true;
    const engine::Box box = engine::OuterBoxOf(object);
    if (any) {
      extent.Unite(box);
    } else {
      extent = box;
      any = true;
    }
    return true;
  });
  return any;
}

}  // namespace

void CanvasView::updateScrollRanges() {
  const QSize units = drawingSize();
  const QSize pixels(static_cast<int>(std::ceil(scale_.pixelsOf(units.width()))),
                     static_cast<int>(std::ceil(scale_.pixelsOf(units.height()))));
  const QSize page = viewport()->size();
  const bool wasSetting = std::exchange(settingScroll_, true);
  horizontalScrollBar()->setRange(0, std::max(0, pixels.width() - page.width()));
  verticalScrollBar()->setRange(0, std::max(0, pixels.height() - page.height()));
  horizontalScrollBar()->setPageStep(std::max(1, page.width()));
  verticalScrollBar()->setPageStep(std::max(1, page.height()));
  settingScroll_ = wasSetting;
}

// Only an axis whose bar no longer shows the position is taken from its bar: between zoom
// steps a bar's pixel is several units wide, and the exact position set by a zoom is kept.
void CanvasView::takeScrollFromBars() {
  QPoint scroll = scale_.scroll();
  const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
  if (barValueOf(scale_, scroll.x()) != h) scroll.setX(scale_.unitsOf(h));
  if (barValueOf(scale_, scroll.y()) != v) scroll.setY(scale_.unitsOf(v));
  scale_.setScroll(scroll);
}

void CanvasView::applyScale(float zoom, QPointF scrollUnits) {
  const float before = scale_.zoom();
  scale_.setZoom(zoom);
  const QPoint wanted(static_cast<int>(std::lround(std::max<qreal>(0, scrollUnits.x()))),
                      static_cast<int>(std::lround(std::max<qreal>(0, scrollUnits.y()))));
  {
    const bool wasSetting = std::exchange(settingScroll_, true);
    updateScrollRanges();
    horizontalScrollBar()->setValue(barValueOf(scale_, wanted.x()));
    verticalScrollBar()->setValue(barValueOf(scale_, wanted.y()));
    settingScroll_ = wasSetting;
  }
  scale_.setScroll(wanted);
  takeScrollFromBars();  // where the ranges did not reach
  sendScrollPosition();
  viewport()->update();
  if (scale_.zoom() != before) emit zoomChanged(scale_.zoom());
  showScaleLabel();
  if (editor_) tellInputMethod();  // the cursor of the text being typed moved on the screen
}

void CanvasView::zoomAt(float zoom, QPoint anchor) {
  const float next = ViewScale::clampZoom(zoom);
  const QPointF under = scale_.exactDrawingPoint(anchor);
  applyScale(next, under - QPointF(anchor) * (kUnitsPerPixel / next));
}

void CanvasView::zoomIn() { zoomAt(ViewScale::stepUp(zoom()), viewport()->rect().center()); }
void CanvasView::zoomOut() { zoomAt(ViewScale::stepDown(zoom()), viewport()->rect().center()); }
void CanvasView::resetZoom() { zoomAt(1.0f, viewport()->rect().center()); }

void CanvasView::fitDrawing() {
  engine::Box extent;
  if (!drawnExtent(canvas_, extent)) {
    applyScale(1.0f, QPointF(0, 0));
    return;
  }
  const QSizeF units(static_cast<qreal>(extent.right - extent.left),
                     static_cast<qreal>(extent.bottom - extent.top));
  const QSize room = viewport()->size() - QSize(2 * kFitMarginPixels, 2 * kFitMarginPixels);
  const float zoom = ViewScale::fitting(units, room.expandedTo(QSize(1, 1)));
  // The drawing's middle in the viewport's middle.
  const QPointF middle((extent.left + extent.right) / 2.0, (extent.top + extent.bottom) / 2.0);
  const QPointF half = QPointF(viewport()->width(), viewport()->height()) *
                       (kUnitsPerPixel / ViewScale::clampZoom(zoom) / 2.0);
  applyScale(zoom, middle - half);
}

void CanvasView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  event->accept();
  const QPoint delta = event->angleDelta();
  wheelZoomDelta_ += delta.y() != 0 ? delta.y() : delta.x();
  const QPoint anchor = event->position().toPoint();
  while (std::abs(wheelZoomDelta_) >= kWheelNotch) {
    const bool in = wheelZoomDelta_ > 0;
    wheelZoomDelta_ += in ? -kWheelNotch : kWheelNotch;
    zoomAt(in ? ViewScale::stepUp(zoom()) : ViewScale::stepDown(zoom()), anchor);
  }
}

// Pinching zooms where the platform delivers it: a touchpad's native zoom gesture, a
// touchscreen's pinch.
bool CanvasView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    showBlockTip(help->pos(), help->globalPos());
    return true;
  }
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      zoomAt(zoom() * static_cast<float>(1.0 + gesture->value()), gesture->position().toPoint());
      return true;
    }
  } else if (event->type() == QEvent::Gesture) {
    auto* gestures = static_cast<QGestureEvent*>(event);
    if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
      if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
        const QPoint anchor = viewport()->mapFromGlobal(pinch->centerPoint().toPoint());
        zoomAt(zoom() * static_cast<float>(pinch->scaleFactor()), anchor);
      }
      gestures->accept(pinch);
      return true;
    }
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void CanvasView::showScaleLabel() {
  if (!scaleLabel_) {
    scaleLabel_ = new QLabel(this);
    scaleLabel_->setObjectName(QStringLiteral("scale_label"));
    scaleLabel_->setForegroundRole(QPalette::ToolTipText);
    scaleLabel_->setBackgroundRole(QPalette::ToolTipBase);
    scaleLabel_->setAutoFillBackground(true);
    scaleLabel_->setFrameShape(QFrame::Box);
    scaleLabel_->setMargin(3);
    scaleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    scaleLabelTimer_ = new QTimer(this);
    scaleLabelTimer_->setSingleShot(true);
    connect(scaleLabelTimer_, &QTimer::timeout, scaleLabel_, &QWidget::hide);
  }
  const int percent = static_cast<int>(std::lround(zoom() * 100.0));
  scaleLabel_->setText(QStringLiteral("显示比例 %1%").arg(percent));
  scaleLabel_->adjustSize();
  placeScaleLabel();
  scaleLabel_->show();
  scaleLabel_->raise();
  scaleLabelTimer_->start(kScaleLabelMilliseconds);
}

// The bottom left corner of the viewport, clear of the scroll bar.
void CanvasView::placeScaleLabel() {
  if (!scaleLabel_) return;
  const QRect area = viewport()->geometry();
  scaleLabel_->move(area.left() + 6, area.bottom() - scaleLabel_->height() - 5);
}

}  // namespace flow::ui
