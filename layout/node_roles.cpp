#include "layout/node_roles.h"

#include <algorithm>

namespace flow::layout {
namespace {

// The distinct other nodes each node is joined to, either way round, among those that are laid
// out: a connector to an object that keeps its place makes no note and no link of the flow.
std::vector<std::vector<std::size_t>> neighbours_of(const LayoutGraph& graph) {
  std::vector<std::vector<std::size_t>> neighbours(graph.nodes.size());
  for (const LayoutEdge& e : graph.edges) {
    if (!joins_two(e, graph) || graph.nodes[e.from].keeps_place || graph.nodes[e.to].keeps_place)
      continue;
    neighbours[e.from].push_back(e.to);
    neighbours[e.to].push_back(e.from);
  }
  for (auto& list : neighbours) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return neighbours;
}

}  // namespace

NodeRoles assign_roles(const LayoutGraph& graph) {
  const std::size_t n = graph.nodes.size();
  const auto neighbours = neighbours_of(graph);
  const auto single_text = [&](std::size_t i) {
    return graph.nodes[i].kind == LayoutKind::TextBlock && neighbours[i].size() == 1;
  };
  NodeRoles roles{std::vector<Role>(n, Role::Flow), std::vector<std::size_t>(n, 0)};
  for (std::size_t i = 0; i < n; ++i) {
    const LayoutKind kind = graph.nodes[i].kind;
    const bool may_stay = kind == LayoutKind::TextBlock || kind == LayoutKind::Picture;
    if (graph.nodes[i].keeps_place || (may_stay && neighbours[i].empty())) {
      roles.role[i] = Role::Fixed;
    } else if (single_text(i) && !single_text(neighbours[i].front())) {
      roles.role[i] = Role::Note;
      roles.anchor[i] = neighbours[i].front();
    }
  }
  return roles;
}

}  // namespace flow::layout
