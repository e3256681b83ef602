// A person's interactions with the real window on drawings of 1,000 and 100,000 objects: a
// press on a block, its release, a click that selects another block, one mouse move of a
// drag, the release after a drag (with its follow-up: caption, handles, connectors), and a
// scroll; typing over a long text in place; and on 1,000 and 1,000,000 objects the release
// after a drag of a block at the drawing's edge (which the drawing's extent depends on) and of
// one in its middle. Each is measured from the mouse event until the event loop is idle again,
// the repaint of the view included, so what is timed is what keeps the window busy.
//
// Every benchmark starts from the same window (scrolled to the top left, no button held) and
// checks that what it measured did what it should, so that run in any order, as
// --benchmark_enable_random_interleaving runs them, each measures the same work.
//
// Also the naming counters after opening a drawing (wf_recountobject) on 100,000 objects.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/designer.h"
#include "bench/drawing_commands.h"
#include "bench/qt_application.h"
#include "engine/canvas.h"
#include "ui/canvas_view.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"
#include "ui/scroll_into_view.h"

namespace {

using flow::ui::kUnitsPerPixel;

using flow::bench::application;
using flow::bench::box;
using flow::bench::arrowConnector;

// Twelve blocks a row: both drawings fill the view, which shows the same part of each.
constexpr int kColumns = 12;
constexpr int kCellWidth = 800, kCellHeight = 500;

std::string blockName(int n) { return "oval_" + std::to_string(n); }
int blockX(int n) { return 100 + ((n - 1) % kColumns) * kCellWidth; }
int blockY(int n) { return 100 + ((n - 1) / kColumns) * kCellHeight; }

// The designer's window on a drawing of about `objects` objects: ellipse blocks of the
// designer's size with captions, each joined to its right neighbour by a connector of four
// segments (six objects a block), made by commands as an opened file would make them.
struct Session {
  engine::Canvas canvas;
  flow::ui::QtWindowSystem windows;
  std::unique_ptr<flow::w_flow_design> designer;
  std::unique_ptr<flow::ui::MainWindow> window;
  int blocks = 0;

  explicit Session(int objects) {
    application();
    canvas.SetDataObject("d_flow_design_draw");
    designer = std::make_unique<flow::w_flow_design>(canvas, windows);
    window = std::make_unique<flow::ui::MainWindow>(*designer, windows);
    blocks = objects / 6;
    for (int n = 1; n <= blocks; ++n) {
      const int x = blockX(n), y = blockY(n);
      canvas.Modify("create ellipse(band=detail name=" + blockName(n) + box(x, y, 530, 270) +
                    " moveable=1 resizeable=1 brush.hatch='6' brush.color='32768' pen.width='5') "
                    "create text(band=detail name=" + blockName(n) + "_text" +
                    box(x + 88, y + 45, 353, 180) + " text='审批 " + std::to_string(n) +
                    "' alignment='2' moveable=1 background.mode='1')");
    }
    for (int n = 1; n < blocks; ++n) {
      const std::string line = "line_" + std::to_string(n);
      const std::string tag = blockName(n) + "|" + blockName(n + 1) + "@0";
      const int x1 = blockX(n) + 530, y1 = blockY(n) + 135, x2 = blockX(n + 1), y2 = blockY(n + 1) + 135;
      canvas.Modify(arrowConnector(line, tag, x1, y1, x2, y2));
    }
    designer->wf_recountobject();
    window->show();
    settle();
  }

  flow::ui::CanvasView& view() { return *window->canvasView(); }

  // Until nothing is left to do: posted follow-ups, the repaint.
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* target = view().viewport();
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
  void press(QPoint at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
  void move(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
  void release(QPoint at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

  // A viewport pixel on the ellipse of block `n` left of its caption (at 100 %, as scrolled).
  QPoint onBlock(int n) {
    const engine::Object* shape = canvas.Find(blockName(n));
    return QPoint((shape->x + 40) / kUnitsPerPixel - view().horizontalScrollBar()->value(),
                  (shape->y + 135) / kUnitsPerPixel - view().verticalScrollBar()->value());
  }
  int currentX(int n) const { return canvas.Find(blockName(n))->x; }

  // The window as every benchmark starts from: scrolled to the top left.
  void reset() {
    view().horizontalScrollBar()->setValue(0);
    view().verticalScrollBar()->setValue(0);
    settle();
  }
  // Scrolled so that block `n` is in view.
  void show(int n) {
    scrollIntoView(view(), blockName(n));
    settle();
  }
};

// Made once per size and kept to the end of the program: a window is not torn down after
// the application's event loop has gone.
Session& session(int objects) {
  static auto* sessions = new std::map<int, Session*>;
  Session*& made = (*sessions)[objects];
  if (!made) made = new Session(objects);
  return *made;
}

void report(benchmark::State& state, Session& s) {
  state.counters["objects"] = static_cast<double>(s.canvas.ObjectCount());
}

void BM_Press(benchmark::State& state) {
  Session& s = session(static_cast<int>(state.range(0)));
  s.reset();
  const QPoint at = s.onBlock(2);
  for (auto _ : state) {
    s.press(at);
    Session::settle();
    state.PauseTiming();
    s.release(at);
    Session::settle();
    state.ResumeTiming();
  }
  report(state, s);
}

void BM_Release(benchmark::State& state) {
  Session& s = session(static_cast<int>(state.range(0)));
  s.reset();
  const QPoint at = s.onBlock(2);
  for (auto _ : state) {
    state.PauseTiming();
    s.press(at);
    Session::settle();
    state.ResumeTiming();
    s.release(at);
    Session::settle();
  }
  report(state, s);
}

void BM_ClickSelect(benchmark::State& state) {
  Session& s = session(static_cast<int>(state.range(0)));
  s.reset();
  int round = 0;
  for (auto _ : state) {
    const QPoint at = s.onBlock(++round % 2 ? 3 : 4);
    s.press(at);
    s.release(at);
    Session::settle();
  }
  report(state, s);
}

// One move of a drag under way: the block follows the pointer.
void BM_DragMove(benchmark::State& state) {
  Session& s = session(static_cast<int>(state.range(0)));
  s.reset();
  const QPoint from = s.onBlock(5);
  const int before = s.currentX(5);
  s.press(from);
  Session::settle();
  int round = 0;
  bool moved = false;
  for (auto _ : state) {
    s.move(from + QPoint(++round % 2 ? 12 : 24, 6));
    Session::settle();
    state.PauseTiming();
    moved |= s.currentX(5) != before;
    state.ResumeTiming();
  }
  s.release(from);
  Session::settle();
  if (!moved) return state.SkipWithError("the drag moved nothing");
  report(state, s);
}

// The release that ends a drag of block `n`, and its follow-up; false when a drag did not
// move the block.
bool ReleasesAfterDrags(benchmark::State& state, Session& s, int n) {
  int round = 0;
  bool moved = true;
  for (auto _ : state) {
    state.PauseTiming();
    // Back and forth, so that every release really moved the block.
    const QPoint from = s.onBlock(n);
    const QPoint to = from + QPoint(++round % 2 ? 15 : -15, 0);
    const int before = s.currentX(n);
    s.press(from);
    s.move(to);
    Session::settle();
    state.ResumeTiming();
    s.release(to);
    Session::settle();
    state.PauseTiming();
    moved &= s.currentX(n) != before;
    state.ResumeTiming();
  }
  return moved;
}

void BM_ReleaseAfterDrag(benchmark::State& state) {
  Session& s = session(static_cast<int>(state.range(0)));
  s.reset();
  if (!ReleasesAfterDrags(state, s, 6)) return state.SkipWithError("a drag moved nothing");
  report(state, s);
}

// Block 1 holds the drawing's top left corner: moving it may narrow the drawing's extent.
void BM_ReleaseAtTheEdge(benchmark::State& state) {
  Session& s = session(static_cast<int>(state.range(0)));
  s.reset();
  if (!ReleasesAfterDrags(state, s, 1)) return state.SkipWithError("a drag moved nothing");
  report(state, s);
}

// A block in the middle of the drawing, away from every edge.
void BM_ReleaseInTheMiddle(benchmark::State& state) {
  Session& s = session(static_cast<int>(state.range(0)));
  s.reset();
  const int rows = s.blocks / kColumns;
  const int middle = (rows / 2) * kColumns + kColumns / 2;
  s.show(middle);
  const bool moved = ReleasesAfterDrags(state, s, middle);
  s.reset();
  if (!moved) return state.SkipWithError("a drag moved nothing");
  report(state, s);
}

void BM_Scroll(benchmark::State& state) {
  Session& s = session(static_cast<int>(state.range(0)));
  s.reset();
  QScrollBar* bar = s.view().verticalScrollBar();
  int round = 0;
  for (auto _ : state) {
    bar->triggerAction(++round % 2 ? QAbstractSlider::SliderSingleStepAdd
                                   : QAbstractSlider::SliderSingleStepSub);
    Session::settle();
  }
  s.reset();
  report(state, s);
}

#define INTERACTION(name) \
  BENCHMARK(name)->ArgName("objects")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)
INTERACTION(BM_Press);
INTERACTION(BM_Release);
INTERACTION(BM_ClickSelect);
INTERACTION(BM_DragMove);
INTERACTION(BM_ReleaseAfterDrag);
INTERACTION(BM_Scroll);
BENCHMARK(BM_ReleaseAtTheEdge)->ArgName("objects")->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReleaseInTheMiddle)->ArgName("objects")->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// F2 on a text block of `characters` characters, which types over its whole text selected,
// and the first key typed, which replaces it; each until the view has painted it.
void BM_TypeOverALongText(benchmark::State& state) {
  Session& s = session(1000);
  const int characters = static_cast<int>(state.range(0));
  const std::string name = "text_" + std::to_string(900000 + characters);
  std::string text;
  while (static_cast<int>(text.size()) < characters * 3) text += "审批流程 ";  // 3 bytes each
  s.canvas.Modify("create text(band=detail name=" + name + box(400, 300, 1200, 400) +
                  " text='" + text + "' alignment='0' moveable=1 resizeable=1)");
  s.designer->wf_select_by_name(name);
  Session::settle();
  for (auto _ : state) {
    s.view().typeOverSelected();
    Session::settle();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&s.view(), &key);
    Session::settle();
    state.PauseTiming();
    s.view().cancelTyping();
    Session::settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TypeOverALongText)->ArgName("characters")->Arg(10000)->Arg(600000)->Unit(benchmark::kMillisecond);

// The naming counters after a drawing of 100,000 objects was opened.
void BM_RecountObjects(benchmark::State& state) {
  Session& s = session(100000);
  for (auto _ : state) benchmark::DoNotOptimize(s.designer->wf_recountobject());
  report(state, s);
}
BENCHMARK(BM_RecountObjects)->Unit(benchmark::kMillisecond);

// The same lists read as they were before: the listing of names, then a type request for
// each name (what the counters used to cost).
void BM_ListByDescribe(benchmark::State& state) {
  Session& s = session(100000);
  for (auto _ : state) {
    std::vector<std::string> names;
    const int count = s.designer->wf_dw_get_objects(s.canvas, names, "*", "*");
    std::map<std::string, std::vector<std::string>> lists;
    for (int i = 0; i < count; ++i) lists[s.canvas.Describe(names[i] + ".type")].push_back(names[i]);
    benchmark::DoNotOptimize(lists);
  }
  report(state, s);
}
BENCHMARK(BM_ListByDescribe)->Unit(benchmark::kMillisecond);

}  // namespace

void BM_DocumentChanged(benchmark::State& state) {
  Session& s = session(1000);
  for (auto _ : state) s.windows.documentChanged();
}
BENCHMARK(BM_DocumentChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
