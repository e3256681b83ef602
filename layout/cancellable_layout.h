#pragma once
// A layout that the user can give up while it runs. Graphviz's dot cannot be stopped once it
// has begun, so the layout runs on a thread of its own and the caller waits for it while
// watching the cancel: on a cancel the caller goes on at once and the result, when it comes,
// is thrown away. Nothing of the drawing is touched either way; the caller writes a result
// back only when it has one.

#include <optional>

#include "layout/layout_graph.h"
#include "platform/work_progress.h"

namespace flow::layout {

// lay_out(graph), or nothing when `progress` was cancelled before it was done. A layout that
// was given up still runs to its end in the background (a later layout waits for it, as
// Graphviz serves one at a time), and the program's exit waits for it too.
std::optional<LayoutResult> lay_out_unless_cancelled(const LayoutGraph& graph,
                                                     WorkProgress& progress);

}  // namespace flow::layout
