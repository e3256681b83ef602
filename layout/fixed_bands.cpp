#include "layout/fixed_bands.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace flow::layout {
namespace {

constexpr std::int64_t kNothing = std::numeric_limits<std::int64_t>::min();

// The room kept between a block and a band's edge: a grid step, or the designer's usual step
// when there is no grid to snap to.
std::int64_t room_of(int grid) { return grid > 0 ? grid : 100; }

// The nearest grid point at or above `value`.
std::int64_t up_to_grid(std::int64_t value, int grid) {
  if (grid <= 0 || value % grid == 0) return value;
  return value > 0 ? (value / grid + 1) * grid : value / grid * grid;
}

struct Across {
  bool x;  // across a top-to-bottom flow is x
  std::int64_t from(const engine::Box& b) const { return x ? b.left : b.top; }
  std::int64_t to(const engine::Box& b) const { return x ? b.right : b.bottom; }
  void shift(engine::Box& b, std::int64_t by) const {
    (x ? b.left : b.top) += by;
    (x ? b.right : b.bottom) += by;
  }
};

// Moves the boxes of `group` to start at `start` at least; answers where they end now
// (kNothing when the group has no boxes).
std::int64_t move_group(std::vector<engine::Box>& boxes, const std::vector<int>& group_of,
                        int group, std::int64_t start, const Across& across) {
  std::int64_t from = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (group_of[i] == group) from = std::min(from, across.from(boxes[i]));
  if (from == std::numeric_limits<std::int64_t>::max()) return kNothing;
  std::int64_t end = kNothing;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (group_of[i] != group) continue;
    across.shift(boxes[i], start - from);
    end = std::max(end, across.to(boxes[i]));
  }
  return end;
}

}  // namespace

bool has_fixed_bands(const LayoutGraph& graph) {
  return graph.groups > 0 && graph.fixed_bands.size() == graph.groups;
}

void fit_into_bands(std::vector<engine::Box>& boxes, const std::vector<int>& group_of,
                    const std::vector<Band>& bands, Direction direction, int grid) {
  const Across across{direction == Direction::TopToBottom};
  const std::int64_t room = room_of(grid);
  // Where the band before ends: its own edge, or one step past its blocks when they reach
  // beyond it (where its lane would be widened to).
  std::int64_t boundary = kNothing;
  for (std::size_t g = 0; g < bands.size(); ++g) {
    const std::int64_t start = std::max(bands[g].from, boundary) + room;
    const std::int64_t end =
        move_group(boxes, group_of, static_cast<int>(g), up_to_grid(start, grid), across);
    boundary = std::max({boundary, bands[g].to, end == kNothing ? kNothing : end + room});
  }
  if (boundary != kNothing) move_group(boxes, group_of, -1, up_to_grid(boundary + room, grid), across);
}

}  // namespace flow::layout
