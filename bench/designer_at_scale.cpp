// The designer's own work on a drawing of about 100,000 objects: opening it (the canvas's read,
// the view furniture dropped, the background fitted, the counters and the model brought up to
// date) and its flow data, the extraction's table handed to a caller. The program uses only the
// window's entry points, so that it builds against any version of the designer and figures of
// two versions can be taken side by side (docs/benchmarks.md).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/designer.h"
#include "engine/canvas.h"
#include "engine/rowset.h"
#include "bench/block_names.h"
#include "tests/flowdata/drawing_builder.h"
#include "tests/support/fake_window_system.h"

namespace {

using flow::bench::block_name;
using flow::testing::DrawingBuilder;

// About 100,000 objects: blocks of four kinds with captions, text blocks, and connectors of
// every line style joining each block to the next in rows of ten.
constexpr int kBlocks = 15900;


void build(engine::Canvas& canvas) {
  DrawingBuilder draw(canvas);
  for (int i = 0; i < kBlocks; ++i) {
    const std::string name = block_name(i);
    if (name.rfind("text_", 0) == 0) {
      draw.text_block(name, "文本 " + std::to_string(i), "说明");
    } else {
      draw.shape_at(name, (i % 100) * 700, (i / 100) * 500, 500, 300, "任务 " + std::to_string(i), "说明");
    }
  }
  int line = 0;
  for (int g = 0; g + 10 <= kBlocks; g += 10) {
    for (int k = 0; k < 9; ++k) {
      ++line;
      draw.connector(line, block_name(g + k), block_name(g + k + 1), line % 3);
    }
  }
  if (!draw.error().empty()) throw std::runtime_error(draw.error());
}

std::string DrawingPath() {
  return (std::filesystem::temp_directory_path() /
          ("bench_designer_at_scale_" + std::to_string(::getpid()) + ".psr"))
      .string();
}

const std::string& SavedDrawing() {
  static const std::string path = [] {
    engine::Canvas canvas;
    canvas.SetDataObject("d_flow_design_draw");
    canvas.InsertRow(0);
    build(canvas);
    std::string p = DrawingPath();
    if (!canvas.SaveAs(p).empty()) std::abort();
    std::atexit([] { std::filesystem::remove(DrawingPath()); });
    return p;
  }();
  return path;
}

// A designer that has opened the drawing, as the window has it.
struct Opened {
  engine::Canvas canvas;
  flow::testing::FakeWindowSystem ws;
  flow::w_flow_design designer{canvas, ws};
  Opened() {
    canvas.SetDataObject("d_flow_design_draw");
    designer.open();
    designer.ue_open_file(SavedDrawing());
    ws.runPosted();
  }
};

void BM_DesignerOpens(benchmark::State& state) {
  SavedDrawing();
  std::size_t objects = 0;
  for (auto _ : state) {
    Opened opened;
    objects = opened.canvas.ObjectCount();
    if (objects < static_cast<std::size_t>(kBlocks)) state.SkipWithError("the drawing did not open");
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_DesignerOpens)->Unit(benchmark::kMillisecond);

void BM_FlowDataOfTheOpenedDrawing(benchmark::State& state) {
  Opened opened;
  for (auto _ : state) {
    std::unique_ptr<engine::RowSet> rows;
    opened.designer.wf_getflowdata(rows);
    if (!rows || rows->RowCount() != kBlocks) state.SkipWithError("no complete table");
    benchmark::DoNotOptimize(rows);
  }
  state.counters["objects"] = static_cast<double>(opened.canvas.ObjectCount());
}
BENCHMARK(BM_FlowDataOfTheOpenedDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
