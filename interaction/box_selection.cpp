#include "interaction/box_selection.h"

#include <algorithm>
#include <unordered_set>

namespace flow {
namespace {

bool holds_whole(const engine::Box& area, const engine::Box& box) {
  return box.left >= area.left && box.right <= area.right && box.top >= area.top &&
         box.bottom <= area.bottom;
}

}  // namespace

BoxSelection select_in_box(const FlowModel& model, const engine::Box& area, bool touching) {
  BoxSelection selection;
  const engine::Canvas& canvas = model.canvas();
  std::unordered_set<NodeId> met;
  // A block is met through any of its objects; whether it is selected goes by its shape's box
  // (a text block's own), which holds its caption.
  canvas.ForEachObjectMeeting(area, engine::Canvas::StackOrder::BackToFront,
                              [&](const engine::Object& object) {
    if (object.type == engine::ObjectType::Line || !canvas.IsPainted(object)) return true;
    const NodeId id = model.node_named(object.name);
    if (!id || !met.insert(id).second) return true;
    const std::optional<Node> node = model.node(id);
    if (!node) return true;
    const engine::Box box = node->box();
    if (touching ? box.Meets(area) : holds_whole(area, box)) selection.nodes.push_back(id);
    return true;
  });
  // The order a person reads the drawing in, whatever the stacking: by creation.
  std::sort(selection.nodes.begin(), selection.nodes.end());
  selection.edges = edges_between(model, selection.nodes);
  return selection;
}

std::vector<EdgeId> edges_between(const FlowModel& model, const std::vector<NodeId>& nodes) {
  const std::unordered_set<NodeId> chosen(nodes.begin(), nodes.end());
  std::unordered_set<int> seen;
  std::vector<EdgeId> edges;
  for (NodeId id : nodes) {
    for (EdgeId edge : model.edges_of(id)) {
      if (!seen.insert(edge.value).second) continue;
      const std::optional<Edge> found = model.edge(edge);
      if (found && chosen.count(found->from) && chosen.count(found->to)) edges.push_back(edge);
    }
  }
  std::sort(edges.begin(), edges.end());
  return edges;
}

}  // namespace flow
