// flowtool layout on drawing files of 100, 1,000 and 5,000 blocks (chains with branches,
// tests/layout/chain_with_branches.h), the whole of it in one process as the command runs it:
// the file opened, the drawing read from the model into the layout's graph, laid out by dot,
// written back through the model's edits (every block placed, its caption fitted and its
// connectors redrawn, connectors restyled) and saved. Each part's time is given as a counter
// beside the whole.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "import/windowless_edits.h"
#include "cli/drawing_file.h"
#include "core/edit_step.h"
#include "core/grid_size.h"
#include "core/object_kinds.h"
#include "engine/canvas.h"
#include "layout/apply_layout.h"
#include "layout/drawing_graph.h"
#include "layout/layered_layout.h"
#include "tests/flowdata/drawing_builder.h"
#include "tests/layout/chain_with_branches.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  return fs::temp_directory_path() / ("bench_flowtool_layout_" + std::to_string(::getpid()));
}

// The drawing of about `blocks` blocks as a file, written once per size.
const std::string& DrawingFile(int blocks) {
  static std::map<int, std::string> files;
  auto found = files.find(blocks);
  if (found != files.end()) return found->second;
  if (files.empty()) {
    fs::create_directories(Folder());
    std::atexit([] { fs::remove_all(Folder()); });
  }
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  flow::testing::DrawingBuilder draw(canvas);
  flow::testing::draw_process(draw, flow::testing::chain_with_branches(blocks));
  const std::string path = (Folder() / ("in_" + std::to_string(blocks) + ".PSR")).string();
  if (!draw.error().empty() || !canvas.SaveAs(path).empty()) std::abort();
  return files.emplace(blocks, path).first->second;
}

using Clock = std::chrono::steady_clock;
double MillisecondsSince(Clock::time_point& start) {
  const Clock::time_point now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - start).count();
  start = now;
  return ms;
}

void BM_FlowtoolLayout(benchmark::State& state) {
  const std::string& in = DrawingFile(static_cast<int>(state.range(0)));
  const std::string out = (Folder() / "out.PSR").string();
  double open = 0, read = 0, dot = 0, write_back = 0, save = 0;
  std::size_t blocks = 0, connectors = 0;
  for (auto _ : state) {
    Clock::time_point at = Clock::now();
    engine::Canvas canvas;
    if (!flow::cli::open_drawing_file(canvas, in, "layout").empty()) state.SkipWithError("no drawing");
    flow::WindowlessEdits drawing(canvas);
    open += MillisecondsSince(at);
    const flow::layout::DrawingGraph graph = flow::layout::read_drawing_graph(
        drawing.edits().model(), flow::layout::Direction::TopToBottom, flow::kInitialGridSize);
    read += MillisecondsSince(at);
    const flow::layout::LayoutResult result = flow::layout::lay_out(graph.graph);
    dot += MillisecondsSince(at);
    {
      const flow::edit_step step(drawing.edits(), "整理布局");
      flow::layout::apply_layout(drawing.edits(), graph, result);
    }
    write_back += MillisecondsSince(at);
    if (!canvas.SaveAs(out, flow::kinds::is_transient_furniture).empty()) state.SkipWithError("not saved");
    save += MillisecondsSince(at);
    blocks = graph.nodes.size();
    connectors = graph.edges.size();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["blocks"] = static_cast<double>(blocks);
  state.counters["connectors"] = static_cast<double>(connectors);
  state.counters["open_ms"] = open / runs;
  state.counters["read_ms"] = read / runs;
  state.counters["dot_ms"] = dot / runs;
  state.counters["write_back_ms"] = write_back / runs;
  state.counters["save_ms"] = save / runs;
}
BENCHMARK(BM_FlowtoolLayout)
    ->ArgName("blocks")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
