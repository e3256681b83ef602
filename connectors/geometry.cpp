#include "connectors/geometry.h"

#include <cmath>
#include <cstdlib>

#include "engine/object_box.h"

namespace flow {
namespace {

using engine::Box;

// Middle of an extent: a + w / 2 in double precision, truncated toward zero.
int half_extent(std::int64_t a, std::int64_t w) { return static_cast<int>(a + w * 0.5); }

struct Point {
  int x, y;
};

// The routes' anchors lie on the joined boxes; the boxes come from whole units in the range
// the geometry works in (core/unit_limit.h), so every anchor is a whole unit of it too.
int unit(std::int64_t value) { return static_cast<int>(value); }

Point top_middle(const Box& b) { return {half_extent(b.left, b.Width()), unit(b.top)}; }
Point bottom_middle(const Box& b) { return {half_extent(b.left, b.Width()), unit(b.bottom)}; }
Point left_middle(const Box& b) { return {unit(b.left), half_extent(b.top, b.Height())}; }
Point right_middle(const Box& b) { return {unit(b.right), half_extent(b.top, b.Height())}; }

// The anchors and arrow base of one route, written back to wf_getxy's outputs.
struct Route {
  Point start, end, base;
};

// Start above the end box: leave at the bottom, arrive at the top from above.
Route downward(const Box& s, const Box& e) {
  Point end = top_middle(e);
  return {bottom_middle(s), end, {end.x, end.y - kArrowStubLength}};
}
// End box above (or level): leave at the top, arrive at the bottom from below.
Route upward(const Box& s, const Box& e) {
  Point end = bottom_middle(e);
  return {top_middle(s), end, {end.x, end.y + kArrowStubLength}};
}
// End box to the left: leave at the left edge, arrive at the right edge.
Route leftward(const Box& s, const Box& e) {
  Point end = right_middle(e);
  return {left_middle(s), end, {end.x + kArrowStubLength, end.y}};
}
// End box to the right: leave at the right edge, arrive at the left edge.
Route rightward(const Box& s, const Box& e) {
  Point end = left_middle(e);
  return {right_middle(s), end, {end.x - kArrowStubLength, end.y}};
}

// Boxes that overlap horizontally are joined through their horizontal edges. The two tops
// differ here: equal tops were handled before.
Route vertical_between(const Box& s, const Box& e) {
  return e.top < s.top ? upward(s, e) : downward(s, e);
}

Route straight_route(const Box& s, const Box& e) {
  if (s.left == e.left) return s.top >= e.top ? upward(s, e) : downward(s, e);
  if (s.top == e.top) return s.left > e.left ? leftward(s, e) : rightward(s, e);
  if (e.left < s.left) return s.left < e.right ? vertical_between(s, e) : leftward(s, e);
  return e.left < s.right ? vertical_between(s, e) : rightward(s, e);
}

// One barb offset (a, b) rotated by t, taken to the nearest tenth.
double rotated(double value) { return std::round(value * 10.0) / 10.0; }

}  // namespace

int wf_getxy(int sx1, int sy1, int ex1, int ey1, int sw, int sh, int ew, int eh, int& sx2,
             int& sy2, int& ex2, int& ey2, int& lx, int& ly) {
  const Route r = straight_route(Box::OfSize(sx1, sy1, sw, sh), Box::OfSize(ex1, ey1, ew, eh));
  sx2 = r.start.x;
  sy2 = r.start.y;
  ex2 = r.end.x;
  ey2 = r.end.y;
  lx = r.base.x;
  ly = r.base.y;
  return 0;
}

int wf_getbendxy(int sx, int sy, int ex, int ey, int ew, int eh, int& bend_x, int& bend_y,
                 int& end_x, int& end_y, int& lx, int& ly) {
  bend_x = half_extent(ex, ew);
  bend_y = sy;
  end_x = bend_x;
  lx = bend_x;
  // A top edge exactly level with the start anchor is entered from above only when the start
  // anchor lies at or right of the end box's left edge.
  const bool enter_top = sx >= ex ? ey >= sy : ey > sy;
  if (enter_top) {
    end_y = ey;
    ly = end_y - kArrowStubLength;
  } else {
    end_y = ey + eh;
    ly = end_y + kArrowStubLength;
  }
  return 0;
}

void wf_getarrow(int mx1, int my1, int mx2, int my2, int& x1, int& y1, int& x2, int& y2) {
  const double pi = 3.14159;
  double t;
  if (mx1 > mx2) {
    t = 0;
  } else if (mx1 < mx2) {
    t = pi;
  } else if (my2 < my1) {
    t = 0 - pi / 2;
  } else {
    t = pi / 2;
  }
  const double c = std::cos(t);
  const double s = std::sin(t);
  auto outer = [&](double a, double b, int& x, int& y) {
    x = static_cast<int>(mx2 + rotated(a * c - b * s));
    y = static_cast<int>(my2 + rotated(-a * s + b * c));
  };
  outer(20, -20, x1, y1);
  outer(20, 20, x2, y2);
}

void two_side_bend(int start_x, int start_y, int end_x, int end_y, int& bend_x, int& bend_y,
                      int& bend_mid, int& lx, int& ly) {
  // The half distance is added whichever side the end lies on, so an end further left puts
  // the vertical piece to the right of the start anchor.
  bend_x = static_cast<int>(start_x + std::abs(start_x - end_x) * 0.5);
  bend_y = start_y;
  bend_mid = end_y;
  ly = end_y;
  lx = bend_x >= end_x ? end_x + kArrowStubLength : end_x - kArrowStubLength;
}

}  // namespace flow
