// Split and join kinds from the loops of the process (its strongly connected components) and
// from who dominates whom (Cooper, Harvey and Kennedy's iterative algorithm over the reverse
// post-order, from a root before every start node). Nothing here recurses: a drawing of tens
// of thousands of blocks in one chain must not run out of stack.
#include "flowdata/gateway_kinds.h"

#include <algorithm>
#include <utility>

namespace flow {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Tarjan's components, numbered; two blocks on one loop share a number.
std::vector<std::size_t> loop_components(const ProcessGraph& g) {
  const std::size_t n = g.out.size();
  std::vector<std::size_t> index(n, kNone), low(n, 0), component(n, kNone), stack;
  std::vector<char> on_stack(n, 0);
  std::vector<std::pair<std::size_t, std::size_t>> calls;  // block, next of its flows
  std::size_t counter = 0, components = 0;
  for (std::size_t root = 0; root < n; ++root) {
    if (index[root] != kNone) continue;
    const auto enter = [&](std::size_t v) {
      index[v] = low[v] = counter++;
      stack.push_back(v);
      on_stack[v] = 1;
      calls.emplace_back(v, 0);
    };
    enter(root);
    while (!calls.empty()) {
      const std::size_t v = calls.back().first;
      const std::size_t i = calls.back().second;
      if (i < g.out[v].size()) {
        ++calls.back().second;
        const std::size_t w = g.flows[g.out[v][i]].to;
        if (index[w] == kNone) enter(w);
        else if (on_stack[w]) low[v] = std::min(low[v], index[w]);
        continue;
      }
      if (low[v] == index[v]) {
        std::size_t w;
        do {
          w = stack.back();
          stack.pop_back();
          on_stack[w] = 0;
          component[w] = components;
        } while (w != v);
        ++components;
      }
      calls.pop_back();
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[v]);
    }
  }
  return component;
}

// Immediate dominators below a root that leads to every start node; the root is number n,
// and a block the flow never reaches from a start has none (kNone). `order` gets the blocks
// reached, in reverse post-order.
std::vector<std::size_t> immediate_dominators(const ProcessGraph& g, std::vector<std::size_t>& order) {
  const std::size_t n = g.out.size(), root = n;
  std::vector<std::size_t> rank(n + 1, kNone), post;
  post.reserve(n + 1);
  std::vector<std::pair<std::size_t, std::size_t>> calls;
  const std::vector<std::size_t> starts = start_nodes(g);
  const auto successors = [&](std::size_t v) { return v == root ? starts.size() : g.out[v].size(); };
  const auto successor = [&](std::size_t v, std::size_t i) {
    return v == root ? starts[i] : g.flows[g.out[v][i]].to;
  };
  rank[root] = 0;  // marks it met; the ranks proper follow
  calls.emplace_back(root, 0);
  while (!calls.empty()) {
    auto& [v, i] = calls.back();
    if (i < successors(v)) {
      const std::size_t w = successor(v, i++);
      if (rank[w] == kNone) {
        rank[w] = 0;
        calls.emplace_back(w, 0);
      }
      continue;
    }
    post.push_back(v);
    calls.pop_back();
  }
  order.assign(post.rbegin(), post.rend());
  for (std::size_t r = 0; r < order.size(); ++r) rank[order[r]] = r;
  std::vector<std::size_t> idom(n + 1, kNone);
  idom[root] = root;
  const auto intersect = [&](std::size_t a, std::size_t b) {
    while (a != b) {
      while (rank[a] > rank[b]) a = idom[a];
      while (rank[b] > rank[a]) b = idom[b];
    }
    return a;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t r = 1; r < order.size(); ++r) {
      const std::size_t v = order[r];
      std::size_t best = g.in[v].empty() ? root : kNone;
      for (std::size_t f : g.in[v]) {
        const std::size_t p = g.flows[f].from;
        if (idom[p] == kNone) continue;
        best = best == kNone ? p : intersect(p, best);
      }
      if (best != idom[v]) {
        idom[v] = best;
        changed = true;
      }
    }
  }
  order.erase(order.begin());  // the root
  return idom;
}

class Kinds {
 public:
  Kinds(const FlowDrawing& drawing, const ProcessGraph& graph)
      : drawing_(drawing), g_(graph), component_(loop_components(graph)),
        idom_(immediate_dominators(graph, order_)), stamp_(graph.out.size(), 0) {
    kinds_.split.assign(graph.out.size(), GatewayKind::None);
    kinds_.join.assign(graph.out.size(), GatewayKind::None);
  }

  GatewayKinds run() {
    number_dominator_tree();
    for (std::size_t v = 0; v < g_.out.size(); ++v) kinds_.split[v] = split_kind(v);
    // In reverse post-order every join that lies between a split and a later join of it
    // comes first.
    for (std::size_t v : order_)
      if (g_.in[v].size() >= 2) kinds_.join[v] = sure_of_every_token(v) ? GatewayKind::Parallel : GatewayKind::Exclusive;
    for (std::size_t v = 0; v < g_.out.size(); ++v)
      if (g_.in[v].size() >= 2 && kinds_.join[v] == GatewayKind::None) kinds_.join[v] = GatewayKind::Exclusive;
    return std::move(kinds_);
  }

 private:
  bool on_one_loop(std::size_t a, std::size_t b) const { return component_[a] == component_[b]; }

  // A split where one branch goes round the loop the block is on again and another leaves
  // the loop is where the loop is left or not: a choice. Branches that all stay on the loop
  // (a fork inside it) or all leave it run side by side.
  GatewayKind split_kind(std::size_t v) const {
    if (drawing_.blocks[v].is_decision()) return GatewayKind::Exclusive;
    if (g_.out[v].size() < 2) return GatewayKind::None;
    bool round = false, away = false;
    for (std::size_t f : g_.out[v]) {
      const ProcessFlow& flow = g_.flows[f];
      if (!flow.label.empty()) return GatewayKind::Exclusive;
      (on_one_loop(flow.to, v) ? round : away) = true;
    }
    return round && away ? GatewayKind::Exclusive : GatewayKind::Parallel;
  }

  // Whether every path to `b` passes `a` (a block dominates itself).
  bool dominates(std::size_t a, std::size_t b) const {
    return enter_[a] <= enter_[b] && leave_[b] <= leave_[a];
  }

  // Numbers each block on entering and leaving it in a walk of the dominator tree, so that
  // dominance is two comparisons.
  void number_dominator_tree() {
    const std::size_t n = g_.out.size();
    enter_.assign(n + 1, 0);
    leave_.assign(n + 1, 0);
    std::vector<std::vector<std::size_t>> children(n + 1);
    for (std::size_t v : order_) children[idom_[v]].push_back(v);
    std::size_t clock = 0;
    std::vector<std::pair<std::size_t, std::size_t>> calls = {{n, 0}};
    enter_[n] = clock++;
    while (!calls.empty()) {
      auto& [v, i] = calls.back();
      if (i < children[v].size()) {
        const std::size_t w = children[v][i++];
        enter_[w] = clock++;
        calls.emplace_back(w, 0);
        continue;
      }
      leave_[v] = clock++;
      calls.pop_back();
    }
  }

  // Whether each flow into `v` carries exactly one token every time its dominating split
  // runs: the walk goes back from v's predecessors to that split, over every block between
  // (a parallel join is passed by going on from its own dominator, whose blocks it has
  // checked already).
  bool sure_of_every_token(std::size_t v) {
    // A flow that comes back round a loop into the join brings a token each time round.
    for (std::size_t f : g_.in[v])
      if (dominates(v, g_.flows[f].from)) return false;
    const std::size_t split = idom_[v];
    if (split == kNone || split >= g_.out.size() || kinds_.split[split] != GatewayKind::Parallel)
      return false;
    ++generation_;
    std::vector<std::size_t> walk;
    for (std::size_t f : g_.in[v]) walk.push_back(g_.flows[f].from);
    while (!walk.empty()) {
      const std::size_t x = walk.back();
      walk.pop_back();
      if (x == split || stamp_[x] == generation_) continue;
      stamp_[x] = generation_;
      if (kinds_.split[x] == GatewayKind::Exclusive) return false;
      if (g_.in[x].size() >= 2) {
        if (kinds_.join[x] != GatewayKind::Parallel) return false;
        walk.push_back(idom_[x]);
      } else if (g_.in[x].size() == 1) {
        walk.push_back(g_.flows[g_.in[x][0]].from);
      } else {
        return false;  // another start: the split does not lead to everything here
      }
    }
    return true;
  }

  const FlowDrawing& drawing_;
  const ProcessGraph& g_;
  std::vector<std::size_t> component_, order_, idom_;
  std::vector<unsigned> stamp_;
  unsigned generation_ = 0;
  std::vector<std::size_t> enter_, leave_;  // by block: its walk numbers in the dominator tree
  GatewayKinds kinds_;
};

}  // namespace

GatewayKinds gateway_kinds(const FlowDrawing& drawing, const ProcessGraph& graph) {
  return Kinds(drawing, graph).run();
}

}  // namespace flow
