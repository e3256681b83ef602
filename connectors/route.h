#pragma once
// The whole route of a connector between two boxes, as the drawing lays its segments: the
// points its legs pass through, from the start anchor over the bends to the arrow base and
// the tip, and the outer points of the two barbs. Pure arithmetic over connectors/geometry.h,
// shared by the drawing and by the automatic layout, which tries each style before it picks
// one.

#include <vector>

#include "engine/object_box.h"

namespace flow {

struct RoutePoint {
  int x = 0, y = 0;
  bool operator==(const RoutePoint&) const = default;
};

struct ConnectorRoute {
  // Start anchor, the bends of the style (none, one or two), the arrow base, the tip.
  std::vector<RoutePoint> points;
  RoutePoint barb1, barb2;
};

// The route of `line_style` (0 straight, 1 one bend, 2 two bends; any other value is drawn
// straight) from the box `start` to the box `end`, each a block's box on the canvas (corner
// and size within the canvas's whole numbers).
ConnectorRoute connector_route(int line_style, const engine::Box& start, const engine::Box& end);

}  // namespace flow
