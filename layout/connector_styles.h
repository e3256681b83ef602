#pragma once
// Which of the program's connector styles (straight, one bend, two bends) to draw each
// connector in once the blocks stand in their new places: one whose legs cross no block but
// the connector's own ends, where one exists.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "connectors/route.h"

namespace flow::layout {

// The blocks a route may cross, filed in square cells so that a route is compared only with
// the blocks near it.
class Obstacles {
 public:
  explicit Obstacles(std::vector<engine::Box> boxes);
  // How many boxes the legs of `route` (from the start anchor to the tip; the barbs lie
  // beside the tip) cross or run along (leg_meets_box). Each box counts once.
  int crossed_by(const ConnectorRoute& route) const;

 private:
  std::vector<std::size_t> cells_of(std::int64_t left, std::int64_t top, std::int64_t right,
                                    std::int64_t bottom) const;
  std::vector<engine::Box> boxes_;
  std::int64_t cell_ = 1;
  std::int64_t left_ = 0, top_ = 0, columns_ = 1, rows_ = 1;
  std::vector<std::vector<std::size_t>> cells_;
  mutable std::vector<unsigned> seen_;  // the round in which each box was last looked at
  mutable unsigned round_ = 0;
};

// Whether the segment from `a` to `b` passes through the inside of `box`; touching an edge or
// a corner does not.
bool crosses_inside(RoutePoint a, RoutePoint b, const engine::Box& box);
// Whether the segment lies on one of the box's edges for some length: a line drawn over the
// outline, which reads as part of the block, or an arrow that points along the block.
bool runs_along_edge(RoutePoint a, RoutePoint b, const engine::Box& box);
// What spoils a route: a leg through a block or along its outline.
bool leg_meets_box(RoutePoint a, RoutePoint b, const engine::Box& box);

struct StyleChoice {
  int style = 0;
  bool clear = false;  // its legs cross and run along no block
};

// The style that crosses fewest blocks between `start` and `end`: the one drawn now when it
// does as well as any, else the one with fewer bends.
StyleChoice choose_style(const engine::Box& start, const engine::Box& end, int drawn_style,
                         const Obstacles& obstacles);

}  // namespace flow::layout
