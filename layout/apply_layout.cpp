#include "layout/apply_layout.h"

#include <optional>
#include <vector>

namespace flow::layout {
namespace {

bool fits(const DrawingGraph& drawing, const LayoutResult& result) {
  return result.boxes.size() == drawing.graph.nodes.size() &&
         result.edges.size() == drawing.graph.edges.size();
}

// Where each moved block's shape goes: its box's new corner, the shape's own corner keeping
// its offset from the box (a shape of negative size reaches left or up from it).
std::vector<Edits::Placement> placements_of(const Edits& edits, const DrawingGraph& drawing,
                                            const LayoutResult& result) {
  std::vector<Edits::Placement> placements;
  for (std::size_t i = 0; i < drawing.nodes.size(); ++i) {
    const engine::Box& now = drawing.graph.nodes[i].box;
    const engine::Box& laid = result.boxes[i];
    if (laid == now) continue;
    const std::optional<Node> node = edits.model().node(drawing.nodes[i]);
    if (!node) continue;
    placements.push_back({drawing.nodes[i], static_cast<int>(node->shape->x + (laid.left - now.left)),
                          static_cast<int>(node->shape->y + (laid.top - now.top))});
  }
  return placements;
}

}  // namespace

bool changes_drawing(const DrawingGraph& drawing, const LayoutResult& result) {
  if (!fits(drawing, result)) return false;
  for (std::size_t i = 0; i < result.boxes.size(); ++i)
    if (!(drawing.graph.nodes[i].box == result.boxes[i])) return true;
  for (std::size_t i = 0; i < result.edges.size(); ++i)
    if (drawing.graph.edges[i].style != result.edges[i].style) return true;
  return false;
}

void apply_layout(Edits& edits, const DrawingGraph& drawing, const LayoutResult& result) {
  if (!fits(drawing, result)) return;
  edits.place(placements_of(edits, drawing, result));
  std::vector<LineStyleChange> restyled;
  for (std::size_t i = 0; i < drawing.edges.size(); ++i)
    if (result.edges[i].style != drawing.graph.edges[i].style)
      restyled.push_back({drawing.edges[i], result.edges[i].style});
  edits.set_line_styles(restyled);
}

}  // namespace flow::layout
