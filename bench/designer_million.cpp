// The designer's real window (offscreen) with a drawing of a million objects: opening the file
// as 打开 does (the canvas's read, the drawing prepared and measured, its first paint), an edit
// (a block placed, as a click with 新建过程 armed places one), saving it to its own file as
// Ctrl+S does, and opening the saved file again. Opening reports the process's resident
// memory beside the file's size.
//
// Every benchmark starts from the same window: the drawing opened and saved, nothing armed.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "app/designer.h"
#include "bench/qt_application.h"
#include "bench/process_memory.h"
#include "bench/typical_drawing.h"
#include "engine/canvas.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"

namespace {

namespace fs = std::filesystem;
using flow::bench::application;

constexpr int kBlocks = 166667;  // a million objects with captions and connectors

struct Session {
  engine::Canvas canvas;
  flow::ui::QtWindowSystem windows;
  std::unique_ptr<flow::w_flow_design> designer;
  std::unique_ptr<flow::ui::MainWindow> window;
  std::string written, saved;  // the file as generated, and as the designer saves it
  int placed = 0;

  Session() {
    application();
    written = flow::bench::BenchFile("million_written.psr").string();
    saved = flow::bench::BenchFile("million_saved.psr").string();
    flow::bench::WriteTypicalDrawing(written, kBlocks, false);
    flow::bench::WriteTypicalDrawing(saved, kBlocks, true);
    canvas.SetDataObject("d_flow_design_draw");
    designer = std::make_unique<flow::w_flow_design>(canvas, windows);
    window = std::make_unique<flow::ui::MainWindow>(*designer, windows);
    window->show();
    settle();
    designer->ue_open_file(saved);  // from here on the drawing's own file
    settle();
  }

  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // The window as every benchmark starts from: nothing unsaved.
  void reset() {
    if (designer->modified()) designer->ue_save_current();
    settle();
  }
};

Session& session() {
  static Session* made = new Session;  // kept to the end: a window outlives no event loop
  return *made;
}

// Opening: range(0) 0 the file as generated, 1 the file as the designer saved it.
void BM_Open(benchmark::State& state) {
  Session& s = session();
  s.reset();
  const std::string& path = state.range(0) == 0 ? s.written : s.saved;
  for (auto _ : state) {
    s.designer->ue_open_file(path);
    Session::settle();
  }
  if (s.designer->file_name() != path || s.canvas.ObjectCount() < 6u * kBlocks - 4)
    return state.SkipWithError("the drawing did not open");
  state.counters["objects"] = static_cast<double>(s.canvas.ObjectCount());
  state.counters["resident_per_file_byte"] =
      static_cast<double>(flow::bench::ProcessMemoryBytes("VmRSS")) / static_cast<double>(fs::file_size(path));
  state.counters["engine_MiB"] = static_cast<double>(s.canvas.HeldBytes()) / (1 << 20);
  state.counters["resident_MiB"] = static_cast<double>(flow::bench::ProcessMemoryBytes("VmRSS")) / (1 << 20);
  // The next benchmark starts from the saved drawing, as every one does.
  s.designer->ue_open_file(s.saved);
  Session::settle();
}
BENCHMARK(BM_Open)->ArgName("saved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A block placed with 新建过程 armed, its follow-up and the repaint.
void BM_Edit(benchmark::State& state) {
  Session& s = session();
  s.reset();
  const std::size_t before = s.canvas.ObjectCount();
  for (auto _ : state) {
    ++s.placed;
    s.designer->ue_create_rr();
    s.designer->wf_create_rr_block(200 + (s.placed % 40) * 600, 60000 + (s.placed / 40) * 400, 517,
                                   244, "2");
    Session::settle();
  }
  if (s.canvas.ObjectCount() <= before || !s.designer->modified())
    return state.SkipWithError("no block was placed");
  s.reset();
}
BENCHMARK(BM_Edit)->Unit(benchmark::kMillisecond);

// Ctrl+S: the drawing written to its own file.
void BM_Save(benchmark::State& state) {
  Session& s = session();
  s.reset();
  for (auto _ : state) {
    state.PauseTiming();
    s.designer->ue_create_rr();
    s.designer->wf_create_rr_block(200, 80000 + (++s.placed % 7) * 400, 517, 244, "2");
    Session::settle();
    state.ResumeTiming();
    s.designer->ue_save_current();
    Session::settle();
  }
  if (s.designer->modified()) return state.SkipWithError("the save failed");
  state.counters["file_MiB"] = static_cast<double>(fs::file_size(s.saved)) / (1 << 20);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
