#pragma once
// Laid-out groups moved across the flow into bands that were there before the layout (lanes
// the user has drawn), instead of the bands the layout would choose.

#include <vector>

#include "engine/object_box.h"
#include "layout/layout_graph.h"

namespace flow::layout {

// Whether the graph gives a band for each of its groups.
bool has_fixed_bands(const LayoutGraph& graph);

// Moves the boxes of each group across the flow, all by one shift, so that the group starts
// one grid step inside its band, or, when the group before reached past its own band, one
// grid step beyond the boundary after that group (never onto it). Boxes of no group (-1)
// move together past the last band. Shifts are whole grid steps, so boxes on the grid stay
// on it; along the flow nothing moves, so the ranks stay in line across the bands.
void fit_into_bands(std::vector<engine::Box>& boxes, const std::vector<int>& group_of,
                    const std::vector<Band>& bands, Direction direction, int grid);

}  // namespace flow::layout
