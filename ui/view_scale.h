#pragma once
// The scale and scroll offset at which the canvas view shows the drawing, and the arithmetic
// between viewport pixels and drawing units at that scale.
//
// The designer turns a click into drawing units as pointer / ir_zoom + scroll position, where
// the pointer is in window units from the control's corner (4 per pixel) and the scroll
// position in drawing units. The view tells the engine exactly those two values, and finds the
// object under the pointer at the point that this same arithmetic gives, so what the designer
// computes, what the engine hits and what is painted under the pointer always agree.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <cmath>

#include "render/window_units.h"

namespace flow::ui {

class ViewScale {
 public:
  static constexpr float kMinimumZoom = 0.1f;
  static constexpr float kMaximumZoom = 4.0f;

  // The scale the designer reads as ir_zoom: screen window units per drawing unit.
  float zoom() const { return zoom_; }
  void setZoom(float zoom) { zoom_ = clampZoom(zoom); }
  static float clampZoom(float zoom);

  // The drawing point at the viewport's top-left corner (drawing units).
  QPoint scroll() const { return scroll_; }
  void setScroll(QPoint units) { scroll_ = units; }

  // What the engine is told of the pointer: window units from the viewport's corner.
  static QPoint pointerUnits(QPoint pixel) { return pixel * kUnitsPerPixel; }
  // The drawing point under a viewport pixel, computed as the click handler computes it.
  QPoint drawingPoint(QPoint pixel) const {
    const QPoint pointer = pointerUnits(pixel);
    return QPoint(static_cast<int>(std::trunc(pointer.x() / zoom_ + scroll_.x())),
                  static_cast<int>(std::trunc(pointer.y() / zoom_ + scroll_.y())));
  }
  // The same point, unrounded, for a position between pixels.
  QPointF exactDrawingPoint(QPointF pixel) const {
    return pixel * (kUnitsPerPixel / zoom_) + QPointF(scroll_);
  }
  // The viewport pixels over a box of drawing units, rounded outwards.
  QRect pixelBox(const QRect& units) const {
    const QPointF topLeft = QPointF(units.topLeft() - scroll_) * (zoom_ / kUnitsPerPixel);
    const QSizeF size = QSizeF(units.size()) * (zoom_ / kUnitsPerPixel);
    return QRectF(topLeft, size).toAlignedRect();
  }
  // Drawing units that `pixels` viewport pixels span (rounded; at least 1 for 1 pixel or more).
  int unitsOf(int pixels) const;
  QPoint unitsOf(QPoint pixels) const { return QPoint(unitsOf(pixels.x()), unitsOf(pixels.y())); }
  // Viewport pixels that `units` drawing units span (unrounded).
  qreal pixelsOf(qreal units) const { return units * zoom_ / kUnitsPerPixel; }

  // The next zoom step up or down from `zoom`: steps of about 1.25 times between the least
  // and the greatest zoom.
  static float stepUp(float zoom);
  static float stepDown(float zoom);
  // The zoom at which `units` (a size in drawing units) fits into `pixels`.
  static float fitting(QSizeF units, QSize pixels);

 private:
  float zoom_ = 1.0f;
  QPoint scroll_;
};

}  // namespace flow::ui
