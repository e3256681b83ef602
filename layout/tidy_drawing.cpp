#include "layout/tidy_drawing.h"

#include "core/edit_step.h"
#include "layout/apply_layout.h"
#include "layout/drawing_graph.h"
#include "layout/lane_fitting.h"
#include "layout/layered_layout.h"

namespace flow::layout {

std::optional<LayoutResult> lay_out_at_once(const LayoutGraph& graph) { return lay_out(graph); }

TidyResult tidy_drawing(Edits& edits, const TidyRequest& request, const LayoutRun& run) {
  const DrawingGraph drawing =
      read_drawing_graph(edits.model(), request.direction, request.grid, request.only);
  const std::optional<LayoutResult> result = run(drawing.graph);
  if (!result) return TidyResult::Cancelled;
  if (result->boxes.size() != drawing.graph.nodes.size()) return TidyResult::Failed;
  if (!changes_drawing(drawing, *result)) return TidyResult::Unchanged;
  const edit_step step(edits, "整理布局");
  apply_layout(edits, drawing, *result);
  fit_lanes(edits, drawing, *result);
  return TidyResult::Done;
}

}  // namespace flow::layout
