// Recovery copies: what one copy costs the window thread (the snapshot of the drawing and the
// few describe requests for what a save would leave out), and, for comparison, what the worker
// thread then spends making the text and writing it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "app/designer.h"
#include "bench/headless_window_system.h"
#include "documents/recovery_keeper.h"
#include "engine/canvas.h"

namespace {

namespace fs = std::filesystem;

// A platform whose worker only keeps the tasks it is given, so that the window thread's share
// is timed alone; the tasks are run, or thrown away, outside the timing.
class HeldWorker : public flow::RecoveryPlatform {
 public:
  std::int64_t nowMilliseconds() override { return 0; }
  void startTimer(std::int64_t, std::function<void()>) override {}
  void stopTimer() override {}
  bool mouseButtonDown() override { return false; }
  void runInBackground(std::function<std::string()> work,
                       std::function<void(const std::string&)>) override {
    tasks.push_back(std::move(work));
  }
  void waitForBackground() override {}
  bool lockCopy(const std::string&) override { return true; }
  void unlockCopy(const std::string&) override {}

  std::deque<std::function<std::string()>> tasks;
};

// A designer with a drawing of about `objects` objects, made by the designer's own functions:
// a chain of ellipses and rounded rectangles (two objects each, with their captions) joined by
// straight connectors (four segments each), and the last block selected.
struct Drawing {
  explicit Drawing(int objects) : designer(canvas, windows) {
    canvas.SetDataObject("d_flow_design_draw");
    designer.open();
    designer.resize();
    const int blocks = (objects + 4) / 6;
    for (int i = 0; i < blocks; ++i) {
      const int x = 300 + (i % 20) * 700, y = 300 + (i / 20) * 400;
      if (i % 2 == 0) {
        designer.wf_create_oval_block(x, y, 530, 270, "2");
      } else {
        designer.wf_create_rr_block(x, y, 517, 244, "2");
      }
    }
    for (int i = 1; i < blocks; ++i) {
      std::string start = (i % 2 == 1 ? "oval_" + std::to_string(i / 2 + 1)
                                      : "rr_" + std::to_string(i / 2));
      std::string end = (i % 2 == 1 ? "rr_" + std::to_string(i / 2 + 1)
                                    : "oval_" + std::to_string(i / 2 + 1));
      designer.wf_draw_line(start, end, 0, 0, 0);
    }
    windows.drain();
    designer.wf_select_object("oval_1", true);
    designer.selection().set_object("oval_1");
    designer.wf_create_resizeborder("oval_1");
  }

  engine::Canvas canvas;
  flow::bench::HeadlessWindowSystem windows;
  flow::w_flow_design designer;
};

flow::RecoverySettings BenchSettings() {
  flow::RecoverySettings settings;
  settings.folder =
      (fs::temp_directory_path() / ("bench_recovery_" + std::to_string(::getpid()))).string();
  return settings;
}

// A keeper of such a drawing, whose copies the held worker keeps.
struct Copying {
  explicit Copying(benchmark::State& state)
      : drawing(static_cast<int>(state.range(0))), keeper(drawing.designer.document(), drawing.designer.canvas(),
               drawing.designer.window_system(), worker, settings) {
    if (!keeper.active()) state.SkipWithError(keeper.problem().c_str());
    state.counters["objects"] = static_cast<double>(drawing.canvas.ObjectCount());
  }
  ~Copying() { fs::remove_all(settings.folder); }

  Drawing drawing;
  HeldWorker worker;
  flow::RecoverySettings settings = BenchSettings();
  flow::RecoveryKeeper keeper;
};

void BM_CopyOnTheWindowThread(benchmark::State& state) {
  Copying copying(state);
  for (auto _ : state) {
    copying.keeper.writeBeforeTermination();  // takes the copy, hands it to the worker at once
    state.PauseTiming();
    copying.worker.tasks.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CopyOnTheWindowThread)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CopyOnTheWorker(benchmark::State& state) {
  Copying copying(state);
  for (auto _ : state) {
    state.PauseTiming();
    copying.keeper.writeBeforeTermination();
    state.ResumeTiming();
    for (auto& task : copying.worker.tasks)
      if (!task().empty()) state.SkipWithError("the copy was not written");
    copying.worker.tasks.clear();
  }
}
BENCHMARK(BM_CopyOnTheWorker)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
