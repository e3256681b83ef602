// 整理布局 pressed in the real window on a drawing of 1,000 blocks (a chain with branches,
// tests/layout/chain_with_branches.h), measured from the click until the event loop is idle
// again: the drawing read from the model, laid out by dot off the window thread, written back
// as one step, the background fitted, the view fitted to the whole drawing and repainted. Undo
// puts the drawing back between the presses, untimed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <map>
#include <memory>

#include "app/designer.h"
#include "bench/qt_application.h"
#include "engine/canvas.h"
#include "tests/flowdata/drawing_builder.h"
#include "tests/layout/chain_with_branches.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"

namespace {

using flow::bench::application;

struct Session {
  engine::Canvas canvas;
  flow::ui::QtWindowSystem windows;
  std::unique_ptr<flow::w_flow_design> designer;
  std::unique_ptr<flow::ui::MainWindow> window;

  explicit Session(int blocks) {
    application();
    canvas.SetDataObject("d_flow_design_draw");
    designer = std::make_unique<flow::w_flow_design>(canvas, windows);
    window = std::make_unique<flow::ui::MainWindow>(*designer, windows);
    flow::testing::DrawingBuilder draw(canvas);
    flow::testing::draw_process(draw, flow::testing::chain_with_branches(blocks));
    designer->wf_recountobject();
    window->show();
    settle();
  }

  // Until nothing is left to do: posted follow-ups, the repaint.
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
};

// Made once per size and kept to the end of the program: a window is not torn down after
// the application's event loop has gone.
Session& session(int blocks) {
  static auto* sessions = new std::map<int, Session*>;
  Session*& made = (*sessions)[blocks];
  if (!made) made = new Session(blocks);
  return *made;
}

void BM_TidyLayoutInTheWindow(benchmark::State& state) {
  Session& s = session(static_cast<int>(state.range(0)));
  QPushButton* button = s.window->button("cb_19");
  for (auto _ : state) {
    button->click();
    Session::settle();
    state.PauseTiming();
    if (!s.canvas.CanUndo()) state.SkipWithError("the layout changed nothing");
    s.designer->ue_undo();
    Session::settle();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(s.canvas.ObjectCount());
}
BENCHMARK(BM_TidyLayoutInTheWindow)
    ->ArgName("blocks")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
