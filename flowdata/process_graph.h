#pragma once
// The flow as a process means it: the shape blocks are its nodes and the connectors between
// them its flows. Text blocks are notes, never nodes: a chain that runs through notes is
// bridged, each block before it flowing straight to each block after it, so that a note put
// between two steps neither cuts the flow nor becomes a step of its own.

#include <cstddef>
#include <string_view>
#include <vector>

#include "flowdata/flow_drawing.h"

namespace flow {

struct ProcessFlow {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t from = 0, to = 0;  // positions in FlowDrawing::blocks
  // The connector (position in FlowDrawing::connectors); for a bridge the one that leaves
  // `from` for the first note, and `last` the one from the last note into `to`.
  std::size_t connector = 0, last = kNone;
  // The condition: the connector's label; a bridge's is that of the connector leaving `from`
  // (the branch taken there), else that of the one entering `to`.
  std::string_view label;
  bool bridged() const { return last != kNone; }
};

struct ProcessGraph {
  std::vector<ProcessFlow> flows;  // the connectors between blocks in canvas order, then the bridges
  // By block position: the flows out of it and into it (empty for notes).
  std::vector<std::vector<std::size_t>> out, in;

  // A start node: flows leave it and none comes in. An end node: the other way round.
  bool is_start(std::size_t block) const { return in[block].empty() && !out[block].empty(); }
  bool is_end(std::size_t block) const { return !in[block].empty() && out[block].empty(); }
};

// The process of `drawing`. A note joined both ways to one block annotates that block: it
// bridges nothing back to it. A bridge that a connector already draws is not made twice.
ProcessGraph process_graph(const FlowDrawing& drawing);

// The positions of the start nodes, in block order.
std::vector<std::size_t> start_nodes(const ProcessGraph& graph);

}  // namespace flow
