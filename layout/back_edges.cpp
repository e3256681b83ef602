#include "layout/back_edges.h"

#include <utility>

namespace flow::layout {
namespace {

enum class Mark { Unseen, OnPath, Done };

}  // namespace

std::vector<bool> find_back_edges(std::size_t node_count, const std::vector<Link>& links) {
  std::vector<std::vector<std::size_t>> out(node_count);  // link indices by start node
  std::vector<bool> has_incoming(node_count, false);
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (links[i].from == links[i].to) continue;
    out[links[i].from].push_back(i);
    has_incoming[links[i].to] = true;
  }

  std::vector<bool> back(links.size(), false);
  std::vector<Mark> mark(node_count, Mark::Unseen);
  // An explicit stack of (node, next link to follow): drawings of thousands of blocks in one
  // chain must not run out of call stack.
  std::vector<std::pair<std::size_t, std::size_t>> path;
  const auto walk_from = [&](std::size_t root) {
    mark[root] = Mark::OnPath;
    path.push_back({root, 0});
    while (!path.empty()) {
      auto& [node, next] = path.back();
      if (next == out[node].size()) {
        mark[node] = Mark::Done;
        path.pop_back();
        continue;
      }
      const std::size_t link = out[node][next++];
      const std::size_t to = links[link].to;
      if (mark[to] == Mark::OnPath) {
        back[link] = true;
      } else if (mark[to] == Mark::Unseen) {
        mark[to] = Mark::OnPath;
        path.push_back({to, 0});
      }
    }
  };
  for (std::size_t n = 0; n < node_count; ++n)
    if (!has_incoming[n] && mark[n] == Mark::Unseen) walk_from(n);
  for (std::size_t n = 0; n < node_count; ++n)
    if (mark[n] == Mark::Unseen) walk_from(n);
  return back;
}

}  // namespace flow::layout
