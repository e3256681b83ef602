// Many blocks at once in the real window, on a drawing of about 100,000 objects: the selection
// box let go over 10,000 blocks, one mouse move of a drag of all of them, and the release that
// ends that drag (every caption fitted, every connector of the moved blocks redrawn, the
// handles of all of them, the repaint); and a paste of 1,000 blocks with their connectors.
// Each is measured from the event until the event loop is idle again.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>
#include <string>

#include "app/designer.h"
#include "bench/drawing_commands.h"
#include "bench/qt_application.h"
#include "engine/canvas.h"
#include "ui/canvas_view.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"

namespace {

using flow::ui::kUnitsPerPixel;
using flow::bench::application;
using flow::bench::box;
using flow::bench::arrowConnector;

// A hundred blocks a row, so that 10,000 blocks fill the first hundred rows.
constexpr int kColumns = 100;
constexpr int kCellWidth = 700, kCellHeight = 500;
constexpr int kBlocks = 16667;  // six objects a block: about 100,000 objects
constexpr int kSelected = 10000;
constexpr int kPasted = 1000;

std::string blockName(int n) { return "oval_" + std::to_string(n); }
int blockX(int n) { return 100 + ((n - 1) % kColumns) * kCellWidth; }
int blockY(int n) { return 100 + ((n - 1) / kColumns) * kCellHeight; }

// The designer's window on ellipse blocks with captions, each joined to its right neighbour
// in its row by a connector of four segments, made by commands as an opened file makes them.
struct Session {
  engine::Canvas canvas;
  flow::ui::QtWindowSystem windows;
  std::unique_ptr<flow::w_flow_design> designer;
  std::unique_ptr<flow::ui::MainWindow> window;

  Session() {
    application();
    canvas.SetDataObject("d_flow_design_draw");
    designer = std::make_unique<flow::w_flow_design>(canvas, windows);
    window = std::make_unique<flow::ui::MainWindow>(*designer, windows);
    for (int n = 1; n <= kBlocks; ++n) {
      const int x = blockX(n), y = blockY(n);
      canvas.Modify("create ellipse(band=detail name=" + blockName(n) + box(x, y, 530, 270) +
                    " moveable=1 resizeable=1 brush.hatch='6' brush.color='32768' pen.width='5') "
                    "create text(band=detail name=" + blockName(n) + "_text" +
                    box(x + 88, y + 45, 353, 180) + " text='审批 " + std::to_string(n) +
                    "' alignment='2' moveable=1 background.mode='1')");
    }
    for (int n = 1; n < kBlocks; ++n) {
      if (n % kColumns == 0) continue;  // the last of its row
      const std::string line = "line_" + std::to_string(n);
      const std::string tag = blockName(n) + "|" + blockName(n + 1) + "@0";
      const int x1 = blockX(n) + 530, y = blockY(n) + 135, x2 = blockX(n + 1);
      canvas.Modify(arrowConnector(line, tag, x1, y, x2, y));
    }
    designer->wf_recountobject();
    window->show();
    settle();
  }

  flow::ui::CanvasView& view() { return *window->canvasView(); }
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* target = view().viewport();
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
  // The selection box's release over the first `count` blocks (whole rows), as the view hands
  // it over; wide enough for blocks a drag took sideways.
  void selectFirst(int count) {
    const int rows = (count + kColumns - 1) / kColumns;
    designer->wf_select_in_box({0, 0, blockX(kColumns) + 5000, blockY(1) + rows * kCellHeight - 100}, false, false);
  }
  // A viewport pixel on the ellipse of block 1 left of its caption.
  QPoint onFirstBlock() const {
    const engine::Object* shape = canvas.Find(blockName(1));
    return QPoint((shape->x + 40 - canvas.HorizontalScrollPosition()) / kUnitsPerPixel,
                  (shape->y + 135 - canvas.VerticalScrollPosition()) / kUnitsPerPixel);
  }
};

Session& session() {
  static auto* made = new Session;  // kept to the end: no window outlives its application
  return *made;
}

void report(benchmark::State& state, Session& s) {
  state.counters["objects"] = static_cast<double>(s.canvas.ObjectCount());
  state.counters["selected"] = static_cast<double>(s.designer->selection().nodes().size());
}

void BM_BoxSelectTenThousand(benchmark::State& state) {
  Session& s = session();
  for (auto _ : state) {
    s.selectFirst(kSelected);
    Session::settle();
    if (s.designer->selection().nodes().size() != static_cast<std::size_t>(kSelected))
      state.SkipWithError("the box did not select 10,000 blocks");
  }
  report(state, s);
}
BENCHMARK(BM_BoxSelectTenThousand)->Unit(benchmark::kMillisecond);

// One mouse move of a drag of the 10,000 selected blocks.
void BM_DragMoveTenThousand(benchmark::State& state) {
  Session& s = session();
  s.selectFirst(kSelected);
  Session::settle();
  const QPoint from = s.onFirstBlock();
  s.send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Session::settle();
  int round = 0;
  for (auto _ : state) {
    s.send(QEvent::MouseMove, from + QPoint(++round % 2 ? 12 : 24, 6), Qt::NoButton, Qt::LeftButton);
    Session::settle();
  }
  s.send(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
  Session::settle();
  report(state, s);
}
BENCHMARK(BM_DragMoveTenThousand)->Unit(benchmark::kMillisecond);

// The release that ends a drag of the 10,000 selected blocks, and all that follows it.
void BM_ReleaseAfterMovingTenThousand(benchmark::State& state) {
  Session& s = session();
  s.selectFirst(kSelected);
  Session::settle();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Back and forth, so that every release really moved the blocks.
    const QPoint from = s.onFirstBlock();
    const QPoint to = from + QPoint(++round % 2 ? 15 : -15, 0);
    s.send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    s.send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Session::settle();
    state.ResumeTiming();
    s.send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    Session::settle();
  }
  if (s.designer->selection().nodes().size() != static_cast<std::size_t>(kSelected))
    state.SkipWithError("the drag did not keep the 10,000 blocks selected");
  report(state, s);
}
BENCHMARK(BM_ReleaseAfterMovingTenThousand)->Unit(benchmark::kMillisecond);

// A paste of 1,000 blocks with the connectors between them (copied from the drawing), made
// one step and selected; taken back after each round so that the drawing stays its size.
void BM_PasteThousand(benchmark::State& state) {
  Session& s = session();
  s.selectFirst(kPasted);
  s.designer->ue_copy();
  for (auto _ : state) {
    s.designer->ue_paste(false);
    Session::settle();
    state.PauseTiming();
    if (s.designer->selection().nodes().size() != static_cast<std::size_t>(kPasted))
      state.SkipWithError("the paste did not give 1,000 blocks");
    s.designer->ue_undo();
    Session::settle();
    state.ResumeTiming();
  }
  report(state, s);
}
BENCHMARK(BM_PasteThousand)->Unit(benchmark::kMillisecond);

// The copy itself: the fragment of 1,000 blocks written onto the clipboard.
void BM_CopyThousand(benchmark::State& state) {
  Session& s = session();
  s.selectFirst(kPasted);
  for (auto _ : state) {
    s.designer->ue_copy();
    Session::settle();
  }
  report(state, s);
}
BENCHMARK(BM_CopyThousand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
