// The automatic layout of flows of 100, 1,000 and 5,000 blocks: chains with branches, as a
// process is drawn (tests/layout/chain_with_branches.h). The time is that of the whole
// engine: roles, back edges, dot's ranking and placement, the grid and the choice of a style
// for every connector.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "layout/layered_layout.h"
#include "tests/layout/chain_with_branches.h"

namespace {

using flow::layout::Direction;
using flow::layout::LayoutGraph;

void BM_Layout(benchmark::State& state) {
  const LayoutGraph graph = flow::testing::layout_graph_of(
      flow::testing::chain_with_branches(static_cast<int>(state.range(0))),
      state.range(1) ? Direction::LeftToRight : Direction::TopToBottom);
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
