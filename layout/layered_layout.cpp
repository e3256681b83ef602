#include "layout/layered_layout.h"

#include <algorithm>
#include <cstdint>

#include "layout/back_edges.h"
#include "layout/connector_styles.h"
#include "layout/dot_ranks.h"
#include "layout/fixed_bands.h"
#include "layout/grid_placement.h"
#include "layout/node_roles.h"

namespace flow::layout {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The nodes dot places (flow blocks and notes) and where each stands among them.
struct Ranked {
  std::vector<std::size_t> nodes;  // graph indices, in graph order
  std::vector<std::size_t> at;     // per graph node: its index among `nodes`, or kNone
};

Ranked ranked_nodes(const LayoutGraph& graph, const NodeRoles& roles) {
  Ranked ranked{{}, std::vector<std::size_t>(graph.nodes.size(), kNone)};
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
    if (roles.role[i] == Role::Fixed) continue;
    ranked.at[i] = ranked.nodes.size();
    ranked.nodes.push_back(i);
  }
  return ranked;
}

bool is_flow_link(const LayoutEdge& e, const LayoutGraph& graph, const NodeRoles& roles) {
  return joins_two(e, graph) && roles.role[e.from] == Role::Flow && roles.role[e.to] == Role::Flow;
}

// Which edges close a loop, among the links between flow blocks.
std::vector<bool> back_edges_of(const LayoutGraph& graph, const NodeRoles& roles) {
  std::vector<Link> links;
  std::vector<std::size_t> edge_of;
  for (std::size_t i = 0; i < graph.edges.size(); ++i) {
    const LayoutEdge& e = graph.edges[i];
    if (!is_flow_link(e, graph, roles)) continue;
    links.push_back({e.from, e.to});
    edge_of.push_back(i);
  }
  const std::vector<bool> back_link = find_back_edges(graph.nodes.size(), links);
  std::vector<bool> back(graph.edges.size(), false);
  for (std::size_t l = 0; l < links.size(); ++l) back[edge_of[l]] = back_link[l];
  return back;
}

// The blocks a decision's forward links lead to, each once, in drawn order (dot's links are
// in drawn order too, the back edges turned round).
std::vector<std::size_t> branch_targets(const std::vector<DotLink>& links,
                                        std::size_t decision) {
  std::vector<std::size_t> targets;
  for (const DotLink& link : links)
    if (link.tail == decision && std::find(targets.begin(), targets.end(), link.head) == targets.end())
      targets.push_back(link.head);
  return targets;
}

// Whether the flow leads from one of the blocks to another: then they cannot share a rank.
bool any_leads_to_another(const std::vector<std::size_t>& blocks, const DotGraph& dot) {
  std::vector<std::vector<std::size_t>> out(dot.nodes.size());
  for (const DotLink& link : dot.links) out[link.tail].push_back(link.head);
  std::vector<char> member(dot.nodes.size(), 0);
  for (std::size_t b : blocks) member[b] = 1;
  for (std::size_t from : blocks) {
    std::vector<char> seen(dot.nodes.size(), 0);
    std::vector<std::size_t> next(out[from].begin(), out[from].end());
    while (!next.empty()) {
      const std::size_t n = next.back();
      next.pop_back();
      if (seen[n]) continue;
      seen[n] = 1;
      if (member[n]) return true;
      next.insert(next.end(), out[n].begin(), out[n].end());
    }
  }
  return false;
}

int group_of(const LayoutGraph& graph, std::size_t node) {
  const int group = graph.nodes[node].group;
  return group >= 0 && group < static_cast<int>(graph.groups) ? group : -1;
}

// The group of each node dot places; a note of no group of its own goes with its block.
std::vector<int> groups_of(const LayoutGraph& graph, const NodeRoles& roles, const Ranked& ranked) {
  std::vector<int> groups;
  groups.reserve(ranked.nodes.size());
  for (std::size_t i : ranked.nodes) {
    int group = group_of(graph, i);
    if (group < 0 && roles.role[i] == Role::Note) group = group_of(graph, roles.anchor[i]);
    groups.push_back(group);
  }
  return groups;
}

// Whether `a` lies before `b` across the flow (left of it in a top-to-bottom flow, above it
// in a left-to-right one), by their centres.
bool before_across(const engine::Box& a, const engine::Box& b, Direction direction) {
  return direction == Direction::TopToBottom ? a.left + a.right < b.left + b.right
                                             : a.top + a.bottom < b.top + b.bottom;
}

// Room between blocks: enough that snapping each block to the grid leaves a gap.
DotGraph dot_graph_of(const LayoutGraph& graph, const NodeRoles& roles, const Ranked& ranked,
                      const std::vector<bool>& back) {
  DotGraph dot;
  dot.direction = graph.direction;
  dot.groups = graph.groups;
  const int grid = std::max(graph.grid, 1);
  dot.node_gap = std::max(grid * 3 / 2, 100);
  dot.rank_gap = std::max(grid * 2, 200);
  const std::vector<int> groups = groups_of(graph, roles, ranked);
  for (std::size_t k = 0; k < ranked.nodes.size(); ++k) {
    const LayoutNode& node = graph.nodes[ranked.nodes[k]];
    dot.nodes.push_back({static_cast<int>(node.box.Width()), static_cast<int>(node.box.Height()),
                         node.kind == LayoutKind::Decision, groups[k]});
  }
  for (std::size_t i = 0; i < graph.edges.size(); ++i) {
    const LayoutEdge& e = graph.edges[i];
    if (!is_flow_link(e, graph, roles)) continue;
    const std::size_t tail = ranked.at[e.from], head = ranked.at[e.to];
    dot.links.push_back(back[i] ? DotLink{head, tail} : DotLink{tail, head});
  }
  for (std::size_t i : ranked.nodes) {
    if (graph.nodes[i].kind != LayoutKind::Decision) continue;
    std::vector<std::size_t> branches = branch_targets(dot.links, ranked.at[i]);
    if (branches.size() > 1 && !any_leads_to_another(branches, dot)) dot.rows.push_back(std::move(branches));
  }
  for (std::size_t i : ranked.nodes) {
    if (roles.role[i] != Role::Note) continue;
    // The note keeps the side it was drawn on.
    dot.sides.push_back({ranked.at[roles.anchor[i]], ranked.at[i],
                         before_across(graph.nodes[i].box, graph.nodes[roles.anchor[i]].box,
                                       graph.direction)});
  }
  return dot;
}

// Inside a group dot may put a note on the other side of its block, whatever the order it
// was asked for (seen left to right): such a note is mirrored across its block, where that
// place is free.
void keep_notes_on_their_sides(std::vector<engine::Box>& placed, const LayoutGraph& graph,
                               const NodeRoles& roles, const Ranked& ranked) {
  const bool across_x = graph.direction == Direction::TopToBottom;
  for (std::size_t k = 0; k < ranked.nodes.size(); ++k) {
    const std::size_t i = ranked.nodes[k];
    if (roles.role[i] != Role::Note) continue;
    const std::size_t a = ranked.at[roles.anchor[i]];
    const bool drawn_before = before_across(graph.nodes[i].box, graph.nodes[roles.anchor[i]].box, graph.direction);
    if (before_across(placed[k], placed[a], graph.direction) == drawn_before) continue;
    const engine::Box& block = placed[a];
    engine::Box mirrored = placed[k];
    // The same gap between note and block, on the other side.
    const std::int64_t shift = across_x ? block.left + block.right - mirrored.left - mirrored.right
                                        : block.top + block.bottom - mirrored.top - mirrored.bottom;
    const std::int64_t moved_to =
        snap_to_grid((across_x ? mirrored.left : mirrored.top) + shift, graph.grid);
    mirrored = across_x ? engine::Box::OfSize(moved_to, mirrored.top, mirrored.Width(), mirrored.Height())
                        : engine::Box::OfSize(mirrored.left, moved_to, mirrored.Width(), mirrored.Height());
    const bool free = std::none_of(placed.begin(), placed.end(), [&](const engine::Box& other) {
      return &other != &placed[k] && overlap(other, mirrored);
    });
    if (free) placed[k] = mirrored;
  }
}

std::vector<engine::Box> boxes_of(const LayoutGraph& graph, const std::vector<std::size_t>& nodes) {
  std::vector<engine::Box> boxes;
  boxes.reserve(nodes.size());
  for (std::size_t i : nodes) boxes.push_back(graph.nodes[i].box);
  return boxes;
}

std::vector<engine::Box> fixed_boxes(const LayoutGraph& graph, const NodeRoles& roles) {
  std::vector<engine::Box> fixed;
  for (std::size_t i = 0; i < graph.nodes.size(); ++i)
    if (roles.role[i] == Role::Fixed) fixed.push_back(graph.nodes[i].box);
  return fixed;
}

std::vector<Band> bands_of(const LayoutGraph& graph, const std::vector<engine::Box>& boxes) {
  std::vector<Band> bands(graph.groups, Band{INT64_MAX, INT64_MIN});
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
    const int group = graph.nodes[i].group;
    if (group < 0 || group >= static_cast<int>(graph.groups)) continue;
    const engine::Box& b = boxes[i];
    const bool across_x = graph.direction == Direction::TopToBottom;
    bands[group].from = std::min(bands[group].from, across_x ? b.left : b.top);
    bands[group].to = std::max(bands[group].to, across_x ? b.right : b.bottom);
  }
  for (Band& band : bands)
    if (band.from > band.to) band = {};
  return bands;
}

}  // namespace

LayoutResult lay_out(const LayoutGraph& graph) {
  LayoutResult result;
  result.boxes.reserve(graph.nodes.size());
  for (const LayoutNode& node : graph.nodes) result.boxes.push_back(node.box);

  const NodeRoles roles = assign_roles(graph);
  const Ranked ranked = ranked_nodes(graph, roles);
  const std::vector<bool> back = back_edges_of(graph, roles);
  if (!ranked.nodes.empty()) {
    const std::vector<RoutePoint> centres =
        dot_centres(dot_graph_of(graph, roles, ranked, back));
    if (centres.size() != ranked.nodes.size()) return {};
    std::vector<engine::Box> placed;
    placed.reserve(centres.size());
    for (std::size_t k = 0; k < centres.size(); ++k) {
      const engine::Box& old = graph.nodes[ranked.nodes[k]].box;
      placed.push_back(box_around(centres[k], old.Width(), old.Height(), graph.grid));
    }
    keep_notes_on_their_sides(placed, graph, roles, ranked);
    const bool in_fixed_bands = has_fixed_bands(graph);
    if (in_fixed_bands)
      fit_into_bands(placed, groups_of(graph, roles, ranked), graph.fixed_bands, graph.direction,
                     graph.grid);
    place_clear_of(placed, corner_of(boxes_of(graph, ranked.nodes)), fixed_boxes(graph, roles),
                   graph.direction, graph.grid, in_fixed_bands);
    for (std::size_t k = 0; k < placed.size(); ++k) result.boxes[ranked.nodes[k]] = placed[k];
  }

  const Obstacles obstacles(result.boxes);
  result.edges.reserve(graph.edges.size());
  for (std::size_t i = 0; i < graph.edges.size(); ++i) {
    const LayoutEdge& e = graph.edges[i];
    // Between two objects that keep their places the connector stays as it is drawn.
    if (!joins_two(e, graph) || (roles.role[e.from] == Role::Fixed && roles.role[e.to] == Role::Fixed)) {
      result.edges.push_back({e.style, false, false});
      continue;
    }
    const StyleChoice choice =
        choose_style(result.boxes[e.from], result.boxes[e.to], e.style, obstacles);
    result.edges.push_back({choice.style, back[i], choice.clear});
  }
  result.bands = bands_of(graph, result.boxes);
  return result;
}

}  // namespace flow::layout
