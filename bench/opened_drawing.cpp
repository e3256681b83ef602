// What the designer adds to the canvas's own work when a drawing is opened or the window is
// resized: the view furniture a file of an earlier version holds is dropped, the drawing is
// measured so that the background lies under all of it, the grid is drawn while it is on.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/designer.h"
#include "bench/headless_window_system.h"
#include "engine/canvas.h"

namespace {

std::string DrawingPath() {
  return (std::filesystem::temp_directory_path() /
          ("bench_opened_" + std::to_string(::getpid()) + ".psr"))
      .string();
}

// A drawing of `blocks` rectangles with captions, saved with the grid shown (75 grid lines in
// the file, as earlier versions wrote them) and the handles of a selection.
const std::string& SavedDrawing(int blocks) {
  static const std::string path = [blocks] {
    engine::Canvas canvas;
    flow::bench::HeadlessWindowSystem ws;
    flow::w_flow_design designer(canvas, ws);
    canvas.SetDataObject("d_flow_design_draw");
    designer.open();
    for (int i = 0; i < blocks; ++i)
      designer.wf_create_r_block((i * 600) % 60000, (i / 100) * 300, 517, 244, "2");
    designer.ue_toggle_grid(1);
    designer.wf_create_resizeborder("r_1");
    std::string p = DrawingPath();
    if (!canvas.SaveAs(p).empty()) std::abort();  // everything, as earlier versions saved
    std::atexit([] { std::filesystem::remove(DrawingPath()); });
    return p;
  }();
  return path;
}

constexpr int kBlocks = 5000;  // 10,000 objects with the captions

// Opening the file: argument 0, the canvas alone reads it (the floor for an open); 1, the
// designer opens it (the canvas's read, the furniture dropped, the background fitted, the
// counters rebuilt).
void BM_Open(benchmark::State& state) {
  const std::string& path = SavedDrawing(kBlocks);
  const bool byTheDesigner = state.range(0) == 1;
  for (auto _ : state) {
    engine::Canvas canvas;
    flow::bench::HeadlessWindowSystem ws;
    flow::w_flow_design designer(canvas, ws);
    if (byTheDesigner) {
      canvas.SetDataObject("d_flow_design_draw");
      designer.open();
      designer.ue_open_file(path);
      if (canvas.Find("grid_line1")) state.SkipWithError("the grid lines stayed");
    } else if (!canvas.SetDataObject(path).empty()) {
      state.SkipWithError("open failed");
    }
    benchmark::DoNotOptimize(canvas.ObjectCount());
  }
}
BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One resize of the window over the opened drawing: the drawing measured for its background.
void BM_Resize(benchmark::State& state) {
  engine::Canvas canvas;
  flow::bench::HeadlessWindowSystem ws;
  flow::w_flow_design designer(canvas, ws);
  canvas.SetDataObject("d_flow_design_draw");
  designer.open();
  designer.ue_open_file(SavedDrawing(kBlocks));
  for (auto _ : state) designer.resize();
}
BENCHMARK(BM_Resize)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
