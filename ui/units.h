#pragma once
// Conversion between window units (what the designer and the engine speak) and logical pixels.

#include <QRect>

#include "ui/canvas_view.h"

namespace flow::ui {

// Nearest pixel of a unit coordinate (rounding half up, also for negative values); for int
// or, where sums of coordinates may leave int's range, for 64-bit values.
template <typename Whole>
constexpr Whole unitsToPixels(Whole units) {
  const Whole shifted = units + kUnitsPerPixel / 2;
  return shifted >= 0 ? shifted / kUnitsPerPixel : -((-shifted + kUnitsPerPixel - 1) / kUnitsPerPixel);
}

// A box in units as pixels, computed from its edges so that boxes that touch in units still touch
// on screen (a control ending where the window's client area ends fills it exactly).
inline QRect unitsRectToPixels(int x, int y, int width, int height) {
  const int left = unitsToPixels(x);
  const int top = unitsToPixels(y);
  return QRect(left, top, unitsToPixels(x + width) - left, unitsToPixels(y + height) - top);
}

}  // namespace flow::ui
