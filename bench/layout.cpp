// The automatic layout of flows of 100, 1,000 and 5,000 blocks: chains with branches, as a
// process is drawn. Every tenth block forks into three short branches of two blocks that
// join again in the next block of the chain; one connector in fifty leads back some blocks,
// closing a loop. The time is that of the whole engine: roles, back edges, dot's ranking and
// placement, the grid and the choice of a style for every connector.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "layout/layered_layout.h"

namespace {

using flow::layout::Direction;
using flow::layout::LayoutGraph;
using flow::layout::LayoutKind;

// About `blocks` blocks: a chain of blocks, every tenth with three branches of two blocks.
LayoutGraph chain_with_branches(int blocks, Direction direction) {
  LayoutGraph graph;
  graph.direction = direction;
  const auto add = [&](int width, int height) {
    const int n = static_cast<int>(graph.nodes.size());
    graph.nodes.push_back({LayoutKind::FlowBlock, {(n % 40) * 700, (n / 40) * 500, width, height}});
    return graph.nodes.size() - 1;
  };
  const auto join = [&](std::size_t from, std::size_t to) { graph.edges.push_back({from, to, 0}); };
  std::size_t last = add(500, 300);
  int step = 0;
  while (static_cast<int>(graph.nodes.size()) < blocks) {
    ++step;
    const std::size_t next = add(500, step % 3 ? 200 : 300);
    if (step % 10 == 0) {
      graph.nodes[last].kind = LayoutKind::Decision;
      for (int b = 0; b < 3; ++b) {
        const std::size_t first = add(400, 200), second = add(400, 200);
        join(last, first);
        join(first, second);
        join(second, next);
      }
    } else {
      join(last, next);
    }
    if (step % 50 == 25) join(next, next - 12);
    last = next;
  }
  return graph;
}

void BM_Layout(benchmark::State& state) {
  const LayoutGraph graph = chain_with_branches(static_cast<int>(state.range(0)),
                                                state.range(1) ? Direction::LeftToRight
                                                               : Direction::TopToBottom);
  for (auto _ : state) {
    const auto result = flow::layout::lay_out(graph);
    if (result.boxes.size() != graph.nodes.size()) state.SkipWithError("dot gave up");
    benchmark::DoNotOptimize(result.boxes.data());
  }
  state.counters["blocks"] = static_cast<double>(graph.nodes.size());
  state.counters["connectors"] = static_cast<double>(graph.edges.size());
}
BENCHMARK(BM_Layout)
    ->ArgNames({"blocks", "LR"})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
