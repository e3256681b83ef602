#pragma once
// A drawing as the layout sees it, read from the model: its blocks with their boxes, and its
// connectors in the order they were drawn, each graph node and edge with the model's id it
// stands for.

#include <vector>

#include "core/flow_model.h"
#include "core/kinds.h"
#include "layout/layout_graph.h"

namespace flow::layout {

struct DrawingGraph {
  LayoutGraph graph;
  std::vector<NodeId> nodes;  // per node of the graph
  std::vector<EdgeId> edges;  // per edge of the graph
};

// What a block of `kind` is to the layout: a text block, a picture, a decision or a block of
// the flow.
LayoutKind layout_kind_of(const Kind& kind);

// Every block on the canvas, in creation order, and every connector that joins two of them,
// by number (the order they were drawn in); a connector with an end that is no block is left
// out, and the layout does not touch it. With `only` given, the layout is of those blocks
// alone: every other block keeps its place, and the laid-out ones keep clear of them. A drawing
// with lanes is laid out left to right along them, each lane a group whose fixed band is the
// lane itself, so that every block stays in its lane.
DrawingGraph read_drawing_graph(const FlowModel& model, Direction direction, int grid,
                                const std::vector<NodeId>& only = {});

}  // namespace flow::layout
