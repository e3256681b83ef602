#pragma once
// How much of an object is worth painting at the painter's present scale. When a large
// drawing is shown whole, most of its objects are a few pixels wide: an object smaller than a
// device pixel is left out, one of a few pixels is sketched (a plain filled box, no
// antialiasing), and a text too small to read is shown as grey bars where its lines run, so
// one frame of tens of thousands of objects stays quick. At full size and larger every object
// is painted whole.

#include <QPainter>
#include <QRectF>

#include "engine/object.h"

namespace flow::ui {

// Logical pixels per point: text sizes in points follow the usual 96 dpi screen.
inline constexpr qreal kPixelsPerPoint = 96.0 / 72.0;

// Glyph height of a text object in window units: negative font heights are points, positive
// ones window units.
int glyphUnits(const engine::Object& object);

class DetailLevel {
 public:
  // Objects whose larger side is under this (device pixels) are left out.
  static constexpr qreal kLeastPixels = 1.0;
  // Objects under this are sketched.
  static constexpr qreal kSketchPixels = 10.0;
  // Text whose glyphs would be lower than this (device pixels) is shown as bars.
  static constexpr qreal kLegibleTextPixels = 3.0;

  // With `on` false every object counts as large enough to paint whole.
  DetailLevel(const QPainter& painter, bool on);

  // Device pixels per window unit.
  qreal pixelsPerUnit() const { return pixelsPerUnit_; }
  // The larger side of the object, its pen included, in device pixels.
  qreal pixelsOf(const engine::Object& object) const;
  // The text's glyphs, `glyphUnits` high, would be too small to read.
  bool textTooSmall(qreal glyphUnits) const;

 private:
  qreal pixelsPerUnit_;
};

// A text too small to read, as grey bars where its lines would run in `box`: each character
// reckoned half as wide as the glyphs are high (a character of the wide scripts as wide as
// high), the lines wrapped at the box's width, as many as the box holds, aligned as the text.
void paintTextBars(QPainter& painter, const QRectF& box, const engine::Object& text,
                   qreal glyphUnits);

}  // namespace flow::ui
