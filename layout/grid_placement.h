#pragma once
// Putting laid-out blocks onto the drawing: on the grid, starting where the flow started, and
// clear of the objects that keep their places.

#include <cstdint>
#include <vector>

#include "connectors/route.h"
#include "engine/object_box.h"
#include "layout/layout_graph.h"

namespace flow::layout {

// The designer's snapping: a value off the grid goes to the nearest multiple of `grid`
// (halves upward, toward zero below zero as the designer truncates); a grid of 0 or below
// leaves values as they are.
std::int64_t snap_to_grid(std::int64_t value, int grid);

// A box of `width` x `height` around `centre`, its top-left corner snapped.
engine::Box box_around(RoutePoint centre, std::int64_t width, std::int64_t height, int grid);

// The top-left corner of the boxes (0, 0 for none).
struct Corner {
  std::int64_t x = 0, y = 0;
};
Corner corner_of(const std::vector<engine::Box>& boxes);

// Moves every box by the same whole number of grid steps so that their corner lies at
// `corner` (snapped), and then, if any of them would come nearer than one grid step to an
// object that keeps its place, on past those objects: across the flow or along it, whichever
// is the shorter move (across on a tie, so that the flow still starts where it did). With
// `across_kept` the boxes already stand where they belong across the flow (in bands given
// beforehand): they move only along it, to the corner and past the fixed objects.
void place_clear_of(std::vector<engine::Box>& boxes, Corner corner,
                    const std::vector<engine::Box>& fixed, Direction direction, int grid,
                    bool across_kept = false);

// Whether the insides of two boxes meet (touching edges do not).
bool overlap(const engine::Box& a, const engine::Box& b);

}  // namespace flow::layout
