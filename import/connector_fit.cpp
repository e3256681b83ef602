#include "import/connector_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "connectors/geometry.h"
#include "core/unit_limit.h"

namespace flow {
namespace {

int clamped(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, -kUnitLimit, kUnitLimit));
}

double distance_to_segment(const UnitPoint& p, const UnitPoint& a, const UnitPoint& b) {
  const double dx = double(b.x - a.x), dy = double(b.y - a.y);
  const double px = double(p.x - a.x), py = double(p.y - a.y);
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(px - t * dx, py - t * dy);
}

double distance_to_line(const UnitPoint& p, const std::vector<UnitPoint>& line) {
  if (line.size() == 1) return distance_to_segment(p, line[0], line[0]);
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < line.size(); ++i)
    nearest = std::min(nearest, distance_to_segment(p, line[i - 1], line[i]));
  return nearest;
}

// How far apart two lines run: each one's points from the other line, summed both ways, so
// that a route with a bend the waypoints lack (or the other way round) is told apart.
double apart(const std::vector<UnitPoint>& a, const std::vector<UnitPoint>& b) {
  double sum = 0;
  for (const UnitPoint& p : a) sum += distance_to_line(p, b);
  for (const UnitPoint& p : b) sum += distance_to_line(p, a);
  return sum;
}

}  // namespace

std::vector<UnitPoint> connector_route_points(int style, const engine::Box& from,
                                              const engine::Box& to) {
  const int sx = clamped(from.left), sy = clamped(from.top);
  const int sw = clamped(from.Width()), sh = clamped(from.Height());
  const int ex = clamped(to.left), ey = clamped(to.top);
  const int ew = clamped(to.Width()), eh = clamped(to.Height());
  int start_x = 0, start_y = 0, end_x = 0, end_y = 0, lx = 0, ly = 0;
  wf_getxy(sx, sy, ex, ey, sw, sh, ew, eh, start_x, start_y, end_x, end_y, lx, ly);
  std::vector<UnitPoint> points{{start_x, start_y}};
  if (style == 1) {
    int bend_x = 0, bend_y = 0;
    wf_getbendxy(start_x, start_y, ex, ey, ew, eh, bend_x, bend_y, end_x, end_y, lx, ly);
    points.push_back({bend_x, bend_y});
  } else if (style == 2) {
    int bend_x = 0, bend_y = 0, bend_mid = 0;
    two_side_bend(start_x, start_y, end_x, end_y, bend_x, bend_y, bend_mid, lx, ly);
    points.push_back({bend_x, bend_y});
    points.push_back({bend_x, bend_mid});
  }
  points.push_back({lx, ly});
  points.push_back({end_x, end_y});
  return points;
}

int style_fitting(const engine::Box& from, const engine::Box& to,
                  const std::vector<UnitPoint>& waypoints) {
  if (waypoints.size() < 2) return 0;
  int best = 0;
  double best_apart = std::numeric_limits<double>::infinity();
  for (int style : {0, 1, 2}) {
    const double d = apart(connector_route_points(style, from, to), waypoints);
    if (d < best_apart) {
      best = style;
      best_apart = d;
    }
  }
  return best;
}

}  // namespace flow
