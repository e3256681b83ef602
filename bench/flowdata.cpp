// Flow-data extraction on large drawings: N blocks and N connectors, in groups of ten blocks
// that form a chain with one branch jumping ahead (g0 -> g1 -> ... -> g9 and g0 -> g5), so
// that path counts stay small. Shapes of all four kinds and text blocks, connectors of all
// three line styles. The time should grow linearly with N; 40,000 shows the growth once the
// canvas no longer fits in the processor's cache at either size.
//
//   build/bench_flowdata --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/flowdata/branching_drawings.h"
#include "bench/block_names.h"
#include "tests/flowdata/drawing_builder.h"
#include "tests/support/fake_window_system.h"

namespace {

using flow::bench::block_name;
using flow::testing::DrawingBuilder;


// A designer on an opened drawing canvas, as the window has it.
struct OpenedDesigner {
  engine::Canvas canvas;
  flow::testing::FakeWindowSystem ws;
  flow::w_flow_design designer{canvas, ws};

  OpenedDesigner() {
    canvas.SetDataObject("d_flow_design_draw");
    designer.open();
  }
};

struct LargeDrawing : OpenedDesigner {
  explicit LargeDrawing(int blocks) {
    DrawingBuilder draw(canvas);
    for (int i = 0; i < blocks; ++i) {
      const std::string name = block_name(i);
      if (name.rfind("text_", 0) == 0) {
        draw.text_block(name, "文本 " + std::to_string(i), "说明");
      } else {
        draw.shape(name, "任务 " + std::to_string(i), "说明");
      }
    }
    int line = 0;
    for (int g = 0; g + 10 <= blocks; g += 10) {
      for (int k = 0; k < 9; ++k) {
        ++line;
        draw.connector(line, block_name(g + k), block_name(g + k + 1), line % 3);
      }
      ++line;
      draw.connector(line, block_name(g), block_name(g + 5), line % 3);
    }
    if (!draw.error().empty()) throw std::runtime_error(draw.error());
  }
};

void BM_FlowDataToStore(benchmark::State& state) {
  LargeDrawing drawing(static_cast<int>(state.range(0)));
  long rows = 0;
  for (auto _ : state) {
    std::unique_ptr<engine::RowSet> store;
    drawing.designer.wf_getflowdata(store);
    rows = store->RowCount();
    benchmark::DoNotOptimize(store);
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["objects"] = static_cast<double>(drawing.canvas.ObjectCount());
}
BENCHMARK(BM_FlowDataToStore)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_FlowDataToGrid(benchmark::State& state) {
  LargeDrawing drawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    drawing.designer.wf_getflowdata(drawing.designer.dw_1());
    benchmark::DoNotOptimize(drawing.designer.dw_1().rows().RowCount());
  }
}
BENCHMARK(BM_FlowDataToGrid)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Ladders: blocks r_1 .. r_n, each joined to the next two. The level lists grow with the
// number of paths (like the Fibonacci numbers), so the table is what grows; the time per
// level entry written should stay the same from one size to the next.
struct Ladder : OpenedDesigner {
  explicit Ladder(int n) {
    DrawingBuilder draw(canvas);
    flow::testing::ladder(draw, n);
    if (!draw.error().empty()) throw std::runtime_error(draw.error());
  }
};

long level_entries(const engine::RowSet& rows) {
  long entries = 0;
  for (long row = 1; row <= rows.RowCount(); ++row) {
    const std::string list = rows.GetItemString(row, "flow_level").value_or(",");
    entries += static_cast<long>(std::count(list.begin(), list.end(), ',')) - 1;
  }
  return entries;
}

void BM_FlowDataLadder(benchmark::State& state) {
  Ladder ladder(static_cast<int>(state.range(0)));
  std::unique_ptr<engine::RowSet> store;
  for (auto _ : state) {
    ladder.designer.wf_getflowdata(store);
    benchmark::DoNotOptimize(store);
  }
  const long entries = level_entries(*store);
  state.counters["entries"] = static_cast<double>(entries);
  // Seconds per level entry written.
  state.counters["per_entry"] = benchmark::Counter(
      static_cast<double>(entries),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlowDataLadder)->Arg(16)->Arg(18)->Arg(20)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
