#include "engine/hit_test.h"

#include <algorithm>

#include "engine/shown_pen.h"

namespace engine {
namespace {

bool HitsLine(const Object& line, double px, double py, int lineTolerance) {
  double tolerance = std::max<double>(lineTolerance, ShownPenWidth(line.pen_width) / 2.0);
  double ax = line.x1, ay = line.y1, bx = line.x2, by = line.y2;
  double dx = bx - ax, dy = by - ay;
  double lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared > 0 ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  double cx = ax + t * dx - px, cy = ay + t * dy - py;
  return cx * cx + cy * cy <= tolerance * tolerance;
}

// Box given by corner and size; a negative size extends to the left or upward.
struct Box {
  double left, top, right, bottom;
};
Box BoxOf(const Object& object) {
  double x1 = object.x, x2 = static_cast<double>(object.x) + object.width;
  double y1 = object.y, y2 = static_cast<double>(object.y) + object.height;
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool HitsEllipse(const Object& object, double px, double py) {
  Box box = BoxOf(object);
  double rx = (box.right - box.left) / 2, ry = (box.bottom - box.top) / 2;
  if (rx <= 0 || ry <= 0) return false;
  double nx = (px - (box.left + rx)) / rx, ny = (py - (box.top + ry)) / ry;
  return nx * nx + ny * ny <= 1.0;
}

}  // namespace

bool HitsObject(const Object& object, int x, int y, int lineTolerance) {
  double px = x, py = y;
  switch (object.type) {
    case ObjectType::Column: return false;
    case ObjectType::Line: return HitsLine(object, px, py, lineTolerance);
    case ObjectType::Ellipse: return HitsEllipse(object, px, py);
    default: {
      Box box = BoxOf(object);
      return px >= box.left && px <= box.right && py >= box.top && py <= box.bottom;
    }
  }
}

}  // namespace engine
