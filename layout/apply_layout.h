#pragma once
// Writing a layout back into the drawing through the model's edits: the blocks moved to their
// new places in one edit (their captions and connectors follow, as after any move), then each
// connector whose style the layout changed drawn anew in that style, keeping its number and
// its pen. Called within a step, it is part of that step.

#include "core/edits.h"
#include "layout/drawing_graph.h"
#include "layout/layout_graph.h"

namespace flow::layout {

// Whether `result` (lay_out's answer for `drawing.graph`) moves a block or restyles a
// connector.
bool changes_drawing(const DrawingGraph& drawing, const LayoutResult& result);

// Blocks and connectors that the result leaves as they are are not touched.
void apply_layout(Edits& edits, const DrawingGraph& drawing, const LayoutResult& result);

}  // namespace flow::layout
