#include "layout/dot_ranks.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

extern "C" {
extern gvplugin_library_t gvplugin_dot_layout_LTX_library;
}

namespace flow::layout {
namespace {

// Graphviz measures in points, 72 to the inch; one canvas unit is taken as one point, so
// positions come back in canvas units.
constexpr double kUnitsPerInch = 72.0;

std::string inches(int units) { return std::to_string(units / kUnitsPerInch); }

// cgraph takes its names and values as char*, though it never writes them.
char* text(const char* s) { return const_cast<char*>(s); }
void set(void* object, const char* name, const std::string& value) {
  agsafeset(object, text(name), const_cast<char*>(value.c_str()), text(""));
}

// Only the dot layout is registered: no plugin configuration is read and no renderer loaded.
GVC_t* dot_only_context() {
  static lt_symlist_t builtins[] = {
      {"gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library}, {nullptr, nullptr}};
  return gvContextPlugins(builtins, 0);
}

// Warnings of dot (for example about a rank that could not be kept) go nowhere: the result
// is checked by its caller, and flowtool's messages are its own.
int quiet(char*) { return 0; }

struct Graph {
  GVC_t* gvc = nullptr;
  Agraph_t* g = nullptr;
  bool laid_out = false;
  ~Graph() {
    if (laid_out) gvFreeLayout(gvc, g);
    if (g) agclose(g);
    if (gvc) gvFreeContext(gvc);
  }
};

void set_graph_attributes(Agraph_t* g, const DotGraph& graph) {
  set(g, "rankdir", graph.direction == Direction::LeftToRight ? "LR" : "TB");
  set(g, "nodesep", inches(graph.node_gap));
  set(g, "ranksep", inches(graph.rank_gap));
  // No edges are routed: the connectors are drawn in the program's own styles afterwards.
  set(g, "splines", "none");
  // The global ranking keeps groups (clusters) and shared ranks together, and is the faster
  // one on long flows: in this Graphviz most of a large layout is the ranking's network
  // simplex, which neither mclimit, nslimit1 nor searchsize shortens (bench/layout.cpp).
  set(g, "newrank", "true");
  agattr(g, AGNODE, text("shape"), text("box"));
  agattr(g, AGNODE, text("fixedsize"), text("true"));
  agattr(g, AGNODE, text("label"), text(""));
  agattr(g, AGNODE, text("width"), text("1"));
  agattr(g, AGNODE, text("height"), text("1"));
  agattr(g, AGNODE, text("ordering"), text(""));
}

Agraph_t* subgraph(Agraph_t* g, const std::string& name) {
  return agsubg(g, const_cast<char*>(name.c_str()), 1);
}

// A group is a cluster that reaches from the first rank to the last, through an anchor of no
// size in each, so that the groups lie side by side as bands across the whole flow; the
// anchors of the first rank, joined in group order, keep the bands in that order.
std::vector<Agraph_t*> add_groups(Agraph_t* g, const DotGraph& graph) {
  std::vector<Agraph_t*> clusters;
  if (graph.groups == 0) return clusters;
  Agraph_t* first = subgraph(g, "group_first");
  Agraph_t* last = subgraph(g, "group_last");
  set(first, "rank", "min");
  set(last, "rank", "max");
  Agnode_t* previous = nullptr;
  for (std::size_t i = 0; i < graph.groups; ++i) {
    Agraph_t* cluster = subgraph(g, "cluster_" + std::to_string(i));
    clusters.push_back(cluster);
    Agnode_t* top = agnode(g, const_cast<char*>(("group_top_" + std::to_string(i)).c_str()), 1);
    Agnode_t* bottom = agnode(g, const_cast<char*>(("group_end_" + std::to_string(i)).c_str()), 1);
    for (Agnode_t* anchor : {top, bottom}) {
      set(anchor, "width", inches(1));
      set(anchor, "height", inches(1));
      agsubnode(cluster, anchor, 1);
    }
    agsubnode(first, top, 1);
    agsubnode(last, bottom, 1);
    if (previous) agedge(g, previous, top, nullptr, 1);
    previous = top;
  }
  return clusters;
}

std::vector<Agnode_t*> add_nodes(Agraph_t* g, const DotGraph& graph) {
  const std::vector<Agraph_t*> clusters = add_groups(g, graph);
  std::vector<Agnode_t*> nodes;
  nodes.reserve(graph.nodes.size());
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
    const DotNode& node = graph.nodes[i];
    const std::string name = "n" + std::to_string(i);
    Agnode_t* n = agnode(g, const_cast<char*>(name.c_str()), 1);
    set(n, "width", inches(std::max(node.width, 1)));
    set(n, "height", inches(std::max(node.height, 1)));
    if (node.ordered_out) set(n, "ordering", "out");
    if (node.group >= 0 && static_cast<std::size_t>(node.group) < clusters.size())
      agsubnode(clusters[node.group], n, 1);
    nodes.push_back(n);
  }
  return nodes;
}

void add_links(Agraph_t* g, const DotGraph& graph, const std::vector<Agnode_t*>& nodes) {
  for (const DotLink& link : graph.links) agedge(g, nodes[link.tail], nodes[link.head], nullptr, 1);
  for (std::size_t i = 0; i < graph.rows.size(); ++i) {
    const std::string name = "row_" + std::to_string(i);
    Agraph_t* same = agsubg(g, const_cast<char*>(name.c_str()), 1);
    set(same, "rank", "same");
    for (std::size_t node : graph.rows[i]) agsubnode(same, nodes[node], 1);
  }
  for (std::size_t i = 0; i < graph.sides.size(); ++i) {
    const DotSide& side = graph.sides[i];
    const std::string name = "side_" + std::to_string(i);
    Agraph_t* same = agsubg(g, const_cast<char*>(name.c_str()), 1);
    set(same, "rank", "same");
    agsubnode(same, nodes[side.block], 1);
    agsubnode(same, nodes[side.note], 1);
    // A link within a rank puts its tail first; its weight keeps the two next to each other.
    Agedge_t* e = side.note_first ? agedge(g, nodes[side.note], nodes[side.block], nullptr, 1)
                                  : agedge(g, nodes[side.block], nodes[side.note], nullptr, 1);
    set(e, "weight", "10");
  }
}

std::mutex& graphviz_turn() {
  static std::mutex turn;
  return turn;
}

}  // namespace

std::vector<RoutePoint> dot_centres(const DotGraph& graph) {
  if (graph.nodes.empty()) return {};
  const std::lock_guard<std::mutex> turn(graphviz_turn());
  agseterrf(quiet);
  Graph held;
  held.gvc = dot_only_context();
  held.g = agopen(text("layout"), Agdirected, nullptr);
  set_graph_attributes(held.g, graph);
  const std::vector<Agnode_t*> nodes = add_nodes(held.g, graph);
  add_links(held.g, graph, nodes);
  if (gvLayout(held.gvc, held.g, "dot") != 0) return {};
  held.laid_out = true;

  std::vector<RoutePoint> centres;
  centres.reserve(nodes.size());
  for (Agnode_t* n : nodes) {
    const pointf at = ND_coord(n);
    // dot's y grows upward; the canvas's downward.
    centres.push_back({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(-at.y))});
  }
  return centres;
}

}  // namespace flow::layout
