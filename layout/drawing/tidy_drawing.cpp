#include "layout/drawing/tidy_drawing.h"

#include "canvas/history_scope.h"
#include "layout/drawing/apply_layout.h"
#include "layout/drawing/drawing_graph.h"
#include "layout/layered_layout.h"

namespace flow::layout {
namespace {

bool changes_anything(const LayoutGraph& graph, const LayoutResult& result) {
  for (std::size_t i = 0; i < graph.nodes.size(); ++i)
    if (!(graph.nodes[i].box == result.boxes[i])) return true;
  for (std::size_t i = 0; i < graph.edges.size(); ++i)
    if (graph.edges[i].style != result.edges[i].style) return true;
  return false;
}

}  // namespace

TidyResult tidy_drawing(w_flow_design& designer, Direction direction) {
  const DrawingGraph drawing = read_drawing_graph(designer.dw_drawing, direction, designer.ii_grid_size);
  const LayoutResult result = lay_out(drawing.graph);
  if (result.boxes.size() != drawing.graph.nodes.size()) return TidyResult::Failed;
  if (!changes_anything(drawing.graph, result)) return TidyResult::Unchanged;
  const edit_step step(designer, "整理布局");
  apply_layout(designer, drawing, result);
  return TidyResult::Done;
}

}  // namespace flow::layout
