#include "connectors/route.h"

#include "connectors/geometry.h"

namespace flow {
namespace {

// A block's corner and size as the geometry takes them, as a describe of its object reads.
struct Corner {
  int x, y, width, height;
};
Corner corner_of(const engine::Box& b) {
  return {static_cast<int>(b.left), static_cast<int>(b.top), static_cast<int>(b.Width()),
          static_cast<int>(b.Height())};
}

}  // namespace

ConnectorRoute connector_route(int line_style, const engine::Box& start, const engine::Box& end) {
  const Corner s = corner_of(start), e = corner_of(end);
  int start_x, start_y, end_x, end_y, lx, ly;
  wf_getxy(s.x, s.y, e.x, e.y, s.width, s.height, e.width, e.height, start_x, start_y, end_x,
           end_y, lx, ly);
  ConnectorRoute route;
  route.points.push_back({start_x, start_y});
  if (line_style == 1) {
    int bend_x, bend_y;
    wf_getbendxy(start_x, start_y, e.x, e.y, e.width, e.height, bend_x, bend_y, end_x, end_y,
                 lx, ly);
    route.points.push_back({bend_x, bend_y});
  } else if (line_style == 2) {
    int bend_x, bend_y, bend_mid;
    two_side_bend(start_x, start_y, end_x, end_y, bend_x, bend_y, bend_mid, lx, ly);
    route.points.push_back({bend_x, bend_y});
    route.points.push_back({bend_x, bend_mid});
  }
  route.points.push_back({lx, ly});
  route.points.push_back({end_x, end_y});
  wf_getarrow(lx, ly, end_x, end_y, route.barb1.x, route.barb1.y, route.barb2.x, route.barb2.y);
  return route;
}

}  // namespace flow
