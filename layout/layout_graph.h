#pragma once
// What the automatic layout is given and what it answers. A plain description of a drawing:
// no canvas, no names, only boxes and which node each connector joins, so that the window,
// flowtool and an imported process can all ask the same engine.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object_box.h"

namespace flow::layout {

// What a node is for the layout. A flow block takes its place in the layered flow; a text
// block joined to one block is a note kept beside that block; text blocks and pictures joined
// to nothing keep their places. A decision is a flow block whose outgoing branches keep their
// drawn order.
enum class LayoutKind { FlowBlock, TextBlock, Picture, Decision };

// The direction of the flow: ranks from top to bottom, or from left to right.
enum class Direction { TopToBottom, LeftToRight };

// A group's band across the flow: x from `from` to `to` for a top-to-bottom flow, y for a
// left-to-right one.
struct Band {
  std::int64_t from = 0, to = 0;
};

struct LayoutNode {
  LayoutKind kind = LayoutKind::FlowBlock;
  engine::Box box;   // as drawn now; the layout keeps the size
  int group = -1;    // index into LayoutGraph::groups, or -1 for none
  // Stays where it is whatever it is joined to, and the laid-out blocks keep clear of it (the
  // blocks around a selection that is laid out alone).
  bool keeps_place = false;
};

struct LayoutEdge {
  std::size_t from = 0, to = 0;  // indices into LayoutGraph::nodes
  int style = 0;                 // the connector style drawn now (0, 1 or 2)
};

struct LayoutGraph;
// An edge between two different nodes of the graph; any other (a loop on one block, an end
// that names no node) takes no part in the layout and keeps its style.
bool joins_two(const LayoutEdge& edge, const LayoutGraph& graph);

struct LayoutGraph {
  std::vector<LayoutNode> nodes;
  std::vector<LayoutEdge> edges;  // in drawn order
  // Number of groups: nodes of one group lie within one band across the flow (a lane).
  std::size_t groups = 0;
  // Where the groups' bands already lie across the flow (lanes the user has drawn), one per
  // group in group order and each after the one before: each group's blocks then start one
  // grid step inside its own band, and a group too wide for its band pushes the next along
  // (LayoutResult::bands says how far each reaches, for its lane to be widened). Blocks of no
  // group come after the last band. Empty, or not one per group: the layout puts the bands
  // side by side from the flow's corner.
  std::vector<Band> fixed_bands;
  Direction direction = Direction::TopToBottom;
  int grid = 100;  // the step positions snap to (canvas units)
};

inline bool joins_two(const LayoutEdge& edge, const LayoutGraph& graph) {
  return edge.from != edge.to && edge.from < graph.nodes.size() && edge.to < graph.nodes.size();
}

// What became of one connector.
struct EdgePlacement {
  int style = 0;           // the style to draw it in
  bool back_edge = false;  // it closes a loop, so it runs against the flow
  bool clear = false;      // its legs cross no block but its own ends
};

struct LayoutResult {
  std::vector<engine::Box> boxes;      // one per node, in the order of LayoutGraph::nodes
  std::vector<EdgePlacement> edges;    // one per edge, in drawn order
  std::vector<Band> bands;             // one per group
};

}  // namespace flow::layout
