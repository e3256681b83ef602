#pragma once
// 整理布局: the drawing, or some of its blocks, laid out in one direction and written back as
// one step of its history.

#include <functional>
#include <optional>
#include <vector>

#include "core/edits.h"
#include "layout/layout_graph.h"

namespace flow::layout {

enum class TidyResult {
  Done,       // written back as one step named 整理布局
  Unchanged,  // the drawing already stands as the layout puts it: no step
  Cancelled,  // the user gave the layout up: nothing written
  Failed,     // dot could not lay the drawing out: nothing written
};

struct TidyRequest {
  Direction direction = Direction::TopToBottom;
  int grid = 100;  // the step positions snap to (canvas units)
  // The blocks to lay out; none for the whole drawing. Every other block keeps its place.
  std::vector<NodeId> only;
};

// How the layout itself runs: at once, or where the caller wants it (off the window thread,
// behind a progress dialog), answering nothing when the user gave it up.
using LayoutRun = std::function<std::optional<LayoutResult>(const LayoutGraph&)>;
std::optional<LayoutResult> lay_out_at_once(const LayoutGraph& graph);

// Reads the drawing from the model, lays it out and writes the positions and styles back.
TidyResult tidy_drawing(Edits& edits, const TidyRequest& request,
                        const LayoutRun& run = lay_out_at_once);

}  // namespace flow::layout
