#pragma once
// A drawing on the canvas as the layout sees it: its blocks, text blocks and pictures with
// their boxes, and its connectors in drawn order, each with the names it joins.

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "layout/layout_graph.h"

namespace flow::layout {

struct DrawnConnector {
  int number = 0;  // the connector number n of "line_<n>"
  std::string start, end;
};

struct DrawingGraph {
  LayoutGraph graph;
  std::vector<std::string> node_names;       // per node: the shape or text block
  std::vector<DrawnConnector> connectors;    // per edge of the graph
};

// Every shape block (a picture as a picture) and every free text block, in creation order,
// and every connector whose two ends are among them, in the order of their numbers (the order
// they were drawn in). A connector whose end does not exist is left out: the layout does not
// touch it.
DrawingGraph read_drawing_graph(const engine::Canvas& canvas, Direction direction, int grid);

}  // namespace flow::layout
