#pragma once
// How much of an object is worth painting at the painter's present scale. When a large
// drawing is shown whole, most of its objects are a few pixels wide: an object smaller than a
// device pixel is left out, and a text too small to read is shown as a grey bar, so one frame
// of tens of thousands of objects stays quick. At full size and larger nothing is left out.

#include <QPainter>

#include "engine/object.h"

namespace flow::ui {

class DetailLevel {
 public:
  // Text whose glyphs would be lower than this (device pixels) is shown as a bar.
  static constexpr qreal kLegibleTextPixels = 3.0;

  explicit DetailLevel(const QPainter& painter);

  // Device pixels per window unit.
  qreal pixelsPerUnit() const { return pixelsPerUnit_; }
  // The object, its pen included, is under one device pixel wide and high.
  bool tooSmall(const engine::Object& object) const;
  // The object is a text whose glyphs, `glyphUnits` high, would be too small to read.
  bool textTooSmall(qreal glyphUnits) const;

 private:
  qreal pixelsPerUnit_;
};

}  // namespace flow::ui
