#pragma once
// Writing a layout back into the drawing, as the designer's own edits: each block moved with
// its caption, each connector that touches it redrawn as after a move, and each connector
// whose style the layout changed drawn anew in that style, keeping its number and its pen.
//
// This is the one place that changes the drawing for the layout; once the typed model has an
// edit to move a set of nodes and one to restyle an edge, it becomes those two edits.

#include "app/designer.h"
#include "layout/drawing/drawing_graph.h"
#include "layout/layout_graph.h"

namespace flow::layout {

// `result` is lay_out's answer for `drawing.graph`; objects and connectors it leaves where
// they are are not touched.
void apply_layout(w_flow_design& designer, const DrawingGraph& drawing, const LayoutResult& result);

}  // namespace flow::layout
