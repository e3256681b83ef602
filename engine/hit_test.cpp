#include "engine/hit_test.h"

#include <algorithm>
#include <cmath>

#include "engine/object_box.h"
#include "engine/shown_pen.h"

namespace engine {
namespace {

bool HitsLine(const Object& line, double px, double py, int lineTolerance) {
  double tolerance = std::max<double>(lineTolerance, ShownPenWidth(line.look().pen_width) / 2.0);
  double ax = line.x1, ay = line.y1, bx = line.x2, by = line.y2;
  double dx = bx - ax, dy = by - ay;
  double lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared > 0 ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  double cx = ax + t * dx - px, cy = ay + t * dy - py;
  return cx * cx + cy * cy <= tolerance * tolerance;
}

bool HitsEllipse(const Object& object, double px, double py) {
  // A negative size extends the box to the left or upward.
  const Box box = FootprintOf(object);
  double rx = static_cast<double>(box.right - box.left) / 2;
  double ry = static_cast<double>(box.bottom - box.top) / 2;
  if (rx <= 0 || ry <= 0) return false;
  double nx = (px - (static_cast<double>(box.left) + rx)) / rx;
  double ny = (py - (static_cast<double>(box.top) + ry)) / ry;
  return nx * nx + ny * ny <= 1.0;
}

// Inside the diamond whose corners are the middles of the box's sides.
bool HitsDiamond(const Object& object, double px, double py) {
  const Box box = FootprintOf(object);
  double rx = static_cast<double>(box.right - box.left) / 2;
  double ry = static_cast<double>(box.bottom - box.top) / 2;
  if (rx <= 0 || ry <= 0) return false;
  double nx = (px - (static_cast<double>(box.left) + rx)) / rx;
  double ny = (py - (static_cast<double>(box.top) + ry)) / ry;
  return std::abs(nx) + std::abs(ny) <= 1.0;
}

}  // namespace

bool HitsObject(const Object& object, int x, int y, int lineTolerance) {
  double px = x, py = y;
  switch (object.type) {
    case ObjectType::Column: return false;
    case ObjectType::Line: return HitsLine(object, px, py, lineTolerance);
    case ObjectType::Ellipse: return HitsEllipse(object, px, py);
    case ObjectType::Diamond: return HitsDiamond(object, px, py);
    case ObjectType::Lane: {
      const Box box = FootprintOf(object);
      return box.Contains(x, y) && x < box.left + kLaneHeaderWidth;
    }
    default: return FootprintOf(object).Contains(x, y);
  }
}

}  // namespace engine
