#pragma once
// The automatic layout of a drawing: the flow in ranks from its start nodes in the chosen
// direction (dot), loops' back edges against it with their arrows as drawn, a decision's
// branches in their drawn order, notes beside their blocks, objects joined to nothing where
// they were; every block on the grid, the flow starting at the corner where it started; then
// a style for each connector that crosses no block where one does. The same graph always
// gives the same result.

#include "layout/layout_graph.h"

namespace flow::layout {

// An empty result (no boxes) means dot could not lay the graph out.
LayoutResult lay_out(const LayoutGraph& graph);

}  // namespace flow::layout
