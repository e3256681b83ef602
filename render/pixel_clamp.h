#pragma once
// Numbers of the engine on their way to pixels and rectangles. The engine takes any 32-bit
// value for a position, a size, a pen or a font; the painter and the view bring each into a
// range where their own arithmetic cannot overflow and Qt only ever gets finite, bounded
// numbers. Values a drawing really uses lie far inside every range and pass unchanged.

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QtGlobal>
#include <algorithm>
#include <climits>

#include "core/unit_limit.h"
#include "engine/shown_pen.h"
#include "render/window_units.h"

namespace flow::ui {

// Every edge is painted and hit-tested within ±kUnitLimit (core/unit_limit.h), where the
// scroll bars end.
// A pen is painted as wide as it is hit (engine::ShownPenWidth, engine/shown_pen.h); the
// largest font, in window units, is 4096 pixels.
inline constexpr int kMaxFontUnits = 1 << 14;

constexpr int clampUnits(long long value) {
  return static_cast<int>(std::clamp<long long>(value, -kUnitLimit, kUnitLimit));
}
constexpr qreal clampUnits(qreal value) {
  return std::clamp<qreal>(value, -kUnitLimit, kUnitLimit);
}

// A value computed from engine numbers that goes back to the engine: kept in the int range.
constexpr int saturateInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The box at x, y of width by height (a negative size reaches left or up), normalised, with
// its edges inside the limit.
inline QRect unitBox(int x, int y, int width, int height) {
  const long long x2 = static_cast<long long>(x) + width;
  const long long y2 = static_cast<long long>(y) + height;
  const int left = clampUnits(std::min<long long>(x, x2));
  const int right = clampUnits(std::max<long long>(x, x2));
  const int top = clampUnits(std::min<long long>(y, y2));
  const int bottom = clampUnits(std::max<long long>(y, y2));
  return QRect(left, top, right - left, bottom - top);
}
inline QRectF unitBoxF(int x, int y, int width, int height) {
  return QRectF(unitBox(x, y, width, height));
}

inline QPointF unitPoint(int x, int y) {
  return QPointF(clampUnits(static_cast<long long>(x)), clampUnits(static_cast<long long>(y)));
}

// How far a pen `width` wide reaches beyond the geometry it strokes, as an object's outer box
// counts it (window units): at least a hairline's, one logical pixel.
constexpr int penReach(int width) {
  return std::max(engine::ShownPenWidth(width), kUnitsPerPixel);
}

// A font size worked out in window units, as the whole pixel size a QFont takes: at least 1.
inline int fontPixelSize(qreal units) {
  return qRound(std::clamp<qreal>(units, 1, kMaxFontUnits));
}

}  // namespace flow::ui
