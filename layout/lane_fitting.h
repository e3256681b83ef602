#pragma once
// The lanes fitted to a layout that kept each block in its lane: a lane whose blocks the
// layout spread wider than it (a band pushed along) grows to hold them, the lanes below it
// move down with it where they touched, and every lane reaches along the flow past its blocks.
// Called within the layout's step.

#include "core/edits.h"
#include "layout/drawing_graph.h"
#include "layout/layout_graph.h"

namespace flow::layout {

void fit_lanes(Edits& edits, const DrawingGraph& drawing, const LayoutResult& result);

}  // namespace flow::layout
