#pragma once
// The boxes an object covers, in canvas units: its own geometry, and what its picture can
// reach beyond it (its pen, a shadow border). The spatial index files objects by the outer
// box, and painting culls by it, so both agree on what an object covers.

#include <algorithm>
#include <cstdint>

#include "engine/object.h"
#include "engine/shown_pen.h"

namespace engine {

// A rectangle by its edges, wide enough for any int coordinate plus any int size: the one box
// type of the program. Meets and Contains take the edges as inclusive (what covers a point
// or a pen's reach); a box made from a corner and a size keeps a negative size as it is.
struct Box {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;

  static Box OfSize(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    return {x, y, x + width, y + height};
  }
  std::int64_t Width() const { return right - left; }
  std::int64_t Height() const { return bottom - top; }

  bool Meets(const Box& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom &&
           other.top <= bottom;
  }
  bool Contains(std::int64_t x, std::int64_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  Box Widened(std::int64_t by) const { return {left - by, top - by, right + by, bottom + by}; }
  void Unite(const Box& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }
  bool operator==(const Box&) const = default;
};

// The reach of the thinnest pen, one pixel of a window at full size (4 units per pixel).
inline constexpr int kHairlineReach = 4;
// How far a shadow border falls to the right of and below its box.
inline constexpr int kShadowReach = 8;

// A block's box (a negative size extends to the left or upward), or the span of a line's ends.
inline Box FootprintOf(const Object& object) {
  if (object.type == ObjectType::Line) {
    return {std::min(object.x1, object.x2), std::min(object.y1, object.y2),
            std::max(object.x1, object.x2), std::max(object.y1, object.y2)};
  }
  const std::int64_t x2 = std::int64_t{object.x} + object.width;
  const std::int64_t y2 = std::int64_t{object.y} + object.height;
  return {std::min<std::int64_t>(object.x, x2), std::min<std::int64_t>(object.y, y2),
          std::max<std::int64_t>(object.x, x2), std::max<std::int64_t>(object.y, y2)};
}

// The footprint widened on every side by the pen's width (at least a hairline's), and for a
// shadow border by the shadow's fall to the right and below.
inline Box OuterBoxOf(const Object& object) {
  const std::int64_t reach = std::max(ShownPenWidth(object.look().pen_width), kHairlineReach);
  Box box = FootprintOf(object).Widened(reach);
  if (object.type != ObjectType::Line && object.look().border == 1) {
    box.right += kShadowReach;
    box.bottom += kShadowReach;
  }
  return box;
}

}  // namespace engine
