#pragma once
// 整理布局: the whole drawing laid out in one direction and written back as one step.

#include "app/designer.h"
#include "layout/layout_graph.h"

namespace flow::layout {

enum class TidyResult { Done, Unchanged, Failed };

// Reads the designer's drawing, lays it out on the designer's grid and writes the positions
// and styles back as one step named 整理布局. Unchanged when the drawing already stands as the
// layout would put it (nothing is written); Failed when dot could not lay it out (nothing is
// written either).
TidyResult tidy_drawing(w_flow_design& designer, Direction direction);

}  // namespace flow::layout
