#pragma once
// The layered placement itself: Graphviz's dot engine, linked into the process, given the
// blocks' sizes and the forward links, answering where each block's middle goes.

#include <cstddef>
#include <vector>

#include "connectors/route.h"
#include "layout/layout_graph.h"

namespace flow::layout {

struct DotNode {
  int width = 0, height = 0;
  bool ordered_out = false;  // its outgoing links keep their order across the flow
  int group = -1;
};

// A link as dot ranks it: `tail` before `head` in the flow direction (a back edge comes here
// turned round).
struct DotLink {
  std::size_t tail = 0, head = 0;
};

// A note and the block it stays beside: the same rank, next to each other, the note first
// (left, or above in a left-to-right flow) or after the block.
struct DotSide {
  std::size_t block = 0, note = 0;
  bool note_first = false;
};

struct DotGraph {
  std::vector<DotNode> nodes;
  std::vector<DotLink> links;
  std::vector<DotSide> sides;
  // Nodes that share one rank (the branches of a decision, so that their order across the
  // flow is the order of the connectors into them).
  std::vector<std::vector<std::size_t>> rows;
  std::size_t groups = 0;
  Direction direction = Direction::TopToBottom;
  int node_gap = 150;  // least room between blocks of one rank (canvas units)
  int rank_gap = 200;  // least room between ranks
};

// The middle of every node in canvas units, x to the right and y downward, the first rank at
// the top (or left). Empty when dot gave up. Graphviz keeps global state, so calls from
// several threads take turns.
std::vector<RoutePoint> dot_centres(const DotGraph& graph);

}  // namespace flow::layout
