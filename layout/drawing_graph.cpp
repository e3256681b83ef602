#include "layout/drawing_graph.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/lanes.h"

namespace flow::layout {

LayoutKind layout_kind_of(const Kind& kind) {
  if (kind.caption == CaptionRule::OwnText) return LayoutKind::TextBlock;
  if (kind.picture_file) return LayoutKind::Picture;
  // A choice's branches are read in the order they were drawn, and keep it.
  if (kind.flow_role == FlowRole::Choice) return LayoutKind::Decision;
  return LayoutKind::FlowBlock;
}

namespace {

// Each lane is a group whose band is where the lane lies: its blocks stay in it. Lanes lie
// across the drawing one under the other, so the flow runs along them, left to right.
void read_lanes(const FlowModel& model, DrawingGraph& drawing) {
  const std::vector<Lane> lanes = lanes_of(model.canvas());
  if (lanes.empty()) return;
  drawing.graph.direction = Direction::LeftToRight;
  drawing.graph.groups = lanes.size();
  for (const Lane& lane : lanes) drawing.graph.fixed_bands.push_back({lane.box.top, lane.box.bottom});
  for (std::size_t i = 0; i < drawing.nodes.size(); ++i) {
    const int index = lane_index(lanes, lane_of_node(model, lanes, drawing.nodes[i]));
    drawing.graph.nodes[i].group = index;
  }
}

}  // namespace

DrawingGraph read_drawing_graph(const FlowModel& model, Direction direction, int grid,
                                const std::vector<NodeId>& only) {
  DrawingGraph drawing;
  drawing.graph.direction = direction;
  drawing.graph.grid = grid;
  const std::unordered_set<NodeId> chosen(only.begin(), only.end());
  std::unordered_map<NodeId, std::size_t> index_of;
  for (NodeId id : model.nodes()) {
    const std::optional<Node> node = model.node(id);
    if (!node) continue;
    index_of.emplace(id, drawing.graph.nodes.size());
    LayoutNode laid{layout_kind_of(*node->kind), node->box()};
    laid.keeps_place = !chosen.empty() && !chosen.count(id);
    drawing.graph.nodes.push_back(laid);
    drawing.nodes.push_back(id);
  }
  read_lanes(model, drawing);
  for (EdgeId id : model.edges()) {
    const std::optional<Edge> edge = model.edge(id);
    if (!edge) continue;
    const auto from = index_of.find(edge->from), to = index_of.find(edge->to);
    if (from == index_of.end() || to == index_of.end()) continue;
    drawing.graph.edges.push_back({from->second, to->second, edge->style});
    drawing.edges.push_back(id);
  }
  return drawing;
}

}  // namespace flow::layout
