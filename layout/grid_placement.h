#pragma once
// Putting laid-out blocks onto the drawing: on the grid, starting where the flow started, and
// clear of the objects that keep their places.

#include <vector>

#include "connectors/route.h"
#include "layout/layout_graph.h"

namespace flow::layout {

// The designer's snapping: a value off the grid goes to the nearest multiple of `grid`
// (halves upward, toward zero below zero as the designer truncates); a grid of 0 or below
// leaves values as they are.
int snap_to_grid(int value, int grid);

// A box of `width` x `height` around `centre`, its top-left corner snapped.
BlockBox box_around(RoutePoint centre, int width, int height, int grid);

// The top-left corner of the boxes (0, 0 for none).
RoutePoint corner_of(const std::vector<BlockBox>& boxes);

// Moves every box by the same whole number of grid steps so that their corner lies at
// `corner` (snapped), and then, if any of them would come nearer than one grid step to an
// object that keeps its place, on past those objects: across the flow or along it, whichever
// is the shorter move (across on a tie, so that the flow still starts where it did).
void place_clear_of(std::vector<BlockBox>& boxes, RoutePoint corner,
                    const std::vector<BlockBox>& fixed, Direction direction, int grid);

// Whether the insides of two boxes meet (touching edges do not).
bool overlap(const BlockBox& a, const BlockBox& b);

}  // namespace flow::layout
