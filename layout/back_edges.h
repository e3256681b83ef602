#pragma once
// Which connectors close a loop. The flow runs from the start nodes; a connector that leads
// back to a block the flow has already passed on its way runs against the flow, and the
// layout keeps its arrow as drawn while ranking the blocks as if it pointed forward.

#include <cstddef>
#include <vector>

namespace flow::layout {

struct Link {
  std::size_t from = 0, to = 0;
};

// For each link (in drawn order) whether it is a back edge, found by a depth-first walk from
// the start nodes (nodes without incoming links, in node order), each node's links in drawn
// order, and then from the first node not yet reached, for loops that no start leads into.
// Links from a node to itself are never back edges. Deterministic.
std::vector<bool> find_back_edges(std::size_t node_count, const std::vector<Link>& links);

}  // namespace flow::layout
