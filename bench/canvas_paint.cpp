// Painting large drawings: 2,000 blocks with captions and 2,000 straight connectors (four
// lines each) as the painter paints one viewport; and one whole frame of the real canvas view
// on a drawing of 10,000 blocks and 10,000 connectors, shown whole and at 100 %.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <memory>
#include <string>

#include "bench/qt_application.h"
#include "engine/canvas.h"
#include "render/canvas_painter.h"
#include "ui/canvas_view.h"

namespace {

using flow::ui::CanvasPainter;

constexpr int kColumns = 50;
constexpr int kRows = 40;  // 2,000 blocks
constexpr int kCellWidth = 800, kCellHeight = 500;

using flow::bench::application;

std::string blockCommands(int n, int x, int y) {
  const std::string name = "oval_" + std::to_string(n);
  return "create ellipse(band=detail x='" + std::to_string(x) + "' y='" + std::to_string(y) +
         "' height='270' width='530' name=" + name +
         " visible='1' resizeable=1 moveable=1 brush.hatch='6' brush.color='32768' "
         "pen.style='0' pen.width='5' pen.color='0' background.mode='2' "
         "background.color='65280') create text(band=detail color='0' alignment='2' border='0' "
         "moveable=1 resizeable=0 x='" + std::to_string(x + 88) + "' y='" + std::to_string(y + 45) +
         "' height='180' width='353' text='审批 " + std::to_string(n) + "' name=" + name +
         "_text font.face='Arial' font.height='-10' background.mode='2' "
         "background.color='553648127')";
}

std::string line(const std::string& name, int x1, int y1, int x2, int y2) {
  return "create line(band=detail moveable=0 resizeable=0 x1='" + std::to_string(x1) +
         "' y1='" + std::to_string(y1) + "' x2='" + std::to_string(x2) + "' y2='" +
         std::to_string(y2) + "' name=" + name + " pen.style='0' pen.width='1' pen.color='0')";
}

// Each block is joined to its right neighbour (the last column to the block below).
std::string connectorCommands(int n, int x, int y, bool down) {
  const std::string name = "line_" + std::to_string(n);
  const int x1 = down ? x + 265 : x + 530, y1 = down ? y + 270 : y + 135;
  const int x2 = down ? x + 265 : x + kCellWidth, y2 = down ? y + kCellHeight : y + 135;
  const int bx = down ? x2 : x2 - 20, by = down ? y2 - 20 : y2;
  return line(name, x1, y1, bx, by) + " " + line(name + "h", bx, by, x2, y2) + " " +
         line(name + "i", bx - 15, by - 15, x2, y2) + " " + line(name + "j", bx - 15, by + 15, x2, y2);
}

engine::Canvas& largeDrawing() {
  static std::unique_ptr<engine::Canvas> canvas = [] {
    auto made = std::make_unique<engine::Canvas>();
    made->SetDataObject("d_flow_design_draw");
    made->InsertRow(0);
    int n = 0;
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        ++n;
        const int x = 100 + column * kCellWidth, y = 100 + row * kCellHeight;
        made->Modify(blockCommands(n, x, y));
        made->Modify(connectorCommands(n, x, y, column == kColumns - 1));
      }
    return made;
  }();
  return *canvas;
}

// One viewport of the main window (720 x 662 logical pixels) somewhere in the drawing.
void BM_PaintViewport(benchmark::State& state) {
  application();
  const engine::Canvas& canvas = largeDrawing();
  const qreal ratio = state.range(0);
  QImage frame(QSize(720, 662) * ratio, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(ratio);
  CanvasPainter painter;
  const QPointF scroll(8000, 6000);
  int painted = 0;
  for (auto _ : state) {
    QPainter p(&frame);
    p.fillRect(QRect(0, 0, 720, 662), Qt::white);
    CanvasPainter::beginUnits(p, scroll);
    painted = painter.paint(p, canvas, QRectF(scroll, QSizeF(720 * 4, 662 * 4)));
  }
  state.counters["objects"] = painted;
}
BENCHMARK(BM_PaintViewport)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The culling pass alone: every object looked at, none in the exposed area.
void BM_CullWholeDrawing(benchmark::State& state) {
  application();
  const engine::Canvas& canvas = largeDrawing();
  QImage frame(16, 16, QImage::Format_ARGB32_Premultiplied);
  CanvasPainter painter;
  for (auto _ : state) {
    QPainter p(&frame);
    benchmark::DoNotOptimize(painter.paint(p, canvas, QRectF(-9000, -9000, 10, 10)));
  }
  state.counters["objects"] = static_cast<double>(canvas.ObjectCount());
}
BENCHMARK(BM_CullWholeDrawing)->Unit(benchmark::kMillisecond);

// The drawing area the scroll bars cover, measured after a burst of changes.
void BM_Extent(benchmark::State& state) {
  application();
  const engine::Canvas& canvas = largeDrawing();
  for (auto _ : state) benchmark::DoNotOptimize(CanvasPainter::extent(canvas));
}
BENCHMARK(BM_Extent)->Unit(benchmark::kMillisecond);

// ---- One frame of the canvas view ------------------------------------------------------------

// 10,000 blocks (ellipses, round rectangles and rectangles with their captions, 240 x 160
// units in cells of 320 x 350) in 80 rows of 125, each joined to its right neighbour (the last
// of a row to the first of the next) by a connector of four segments: 40,000 x 28,000 units,
// which at 10 % is a 1,000 x 700 pixel view.
constexpr int kHugeColumns = 125, kHugeRows = 80;
constexpr int kHugeCellWidth = 320, kHugeCellHeight = 350;

std::string hugeBlock(int n, int x, int y) {
  const char* types[] = {"ellipse", "roundrectangle", "rectangle"};
  const char* prefixes[] = {"oval_", "rr_", "r_"};
  const std::string name = prefixes[n % 3] + std::to_string(n);
  return std::string("create ") + types[n % 3] + "(band=detail x='" + std::to_string(x) +
         "' y='" + std::to_string(y) + "' height='160' width='240' name=" + name +
         " resizeable=1 moveable=1 brush.hatch='6' brush.color='32768' pen.style='0' "
         "pen.width='5' pen.color='0' ellipsewidth='40' ellipseheight='40') "
         "create text(band=detail color='0' alignment='2' border='0' moveable=1 x='" +
         std::to_string(x + 40) + "' y='" + std::to_string(y + 26) +
         "' height='106' width='160' text='审批 " + std::to_string(n) + "' name=" + name +
         "_text font.face='Arial' font.height='-10' background.mode='1')";
}

engine::Canvas& hugeDrawing() {
  static std::unique_ptr<engine::Canvas> canvas = [] {
    auto made = std::make_unique<engine::Canvas>();
    made->SetDataObject("d_flow_design_draw");
    made->InsertRow(0);
    int n = 0;
    for (int row = 0; row < kHugeRows; ++row)
      for (int column = 0; column < kHugeColumns; ++column) {
        ++n;
        const int x = column * kHugeCellWidth, y = row * kHugeCellHeight;
        made->Modify(hugeBlock(n, x, y));
        // To the right neighbour: from the right middle, 80 units to the next block.
        const int y1 = y + 80, x1 = x + 240, x2 = x + kHugeCellWidth;
        made->Modify(line("line_" + std::to_string(n), x1, y1, x2 - 20, y1) + " " +
                     line("line_" + std::to_string(n) + "h", x2 - 20, y1, x2, y1) + " " +
                     line("line_" + std::to_string(n) + "i", x2 - 35, y1 - 15, x2, y1) + " " +
                     line("line_" + std::to_string(n) + "j", x2 - 35, y1 + 15, x2, y1));
      }
    return made;
  }();
  return *canvas;
}

// The view with a 1,000 x 700 pixel viewport on the huge drawing.
flow::ui::CanvasView& hugeView() {
  static flow::ui::CanvasView* view = [] {
    application();
    auto* made = new flow::ui::CanvasView(hugeDrawing());
    made->resize(1000, 700);
    made->show();
    const QSize frame = made->size() - made->viewport()->size();
    made->resize(QSize(1000, 700) + frame);
    QApplication::processEvents();
    return made;
  }();
  return *view;
}

void paintFrames(benchmark::State& state, flow::ui::CanvasView& view) {
  const int before = view.framesPainted();
  for (auto _ : state) view.viewport()->repaint();
  state.counters["zoom"] = view.zoom();
  state.counters["frames"] = view.framesPainted() - before;
  state.counters["objects"] = static_cast<double>(hugeDrawing().ObjectCount());
}

// The whole drawing in view: fitted, which for this drawing is 10 %.
void BM_ViewFrameWholeDrawing(benchmark::State& state) {
  flow::ui::CanvasView& view = hugeView();
  view.fitDrawing();
  paintFrames(state, view);
}
BENCHMARK(BM_ViewFrameWholeDrawing)->Unit(benchmark::kMillisecond);

// The same view at 100 %, scrolled to the middle of the drawing.
void BM_ViewFrameFullSize(benchmark::State& state) {
  flow::ui::CanvasView& view = hugeView();
  view.resetZoom();
  view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 2);
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
  paintFrames(state, view);
}
BENCHMARK(BM_ViewFrameFullSize)->Unit(benchmark::kMillisecond);

// One text object filling most of the viewport, with a text of `bytes` bytes: lines of words
// and Chinese. 4 KB fill the box, as 50 MB do; beyond what the box shows a text should cost
// nothing.
std::unique_ptr<engine::Canvas> textDrawing(std::size_t bytes) {
  auto canvas = std::make_unique<engine::Canvas>();
  canvas->SetDataObject("d_flow_design_draw");
  canvas->InsertRow(0);
  const std::string piece = "审批流程 approval step 说明文字~r~n";
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) text += piece;
  canvas->Modify("create text(band=detail name=text_1 x='200' y='200' width='2400' "
                 "height='2000' alignment='0' color='0' font.face='Arial' font.height='-10' "
                 "background.mode='2' background.color='16777215' text='" + text + "')");
  return canvas;
}

void paintTextViewport(CanvasPainter& painter, const engine::Canvas& canvas, QImage& frame) {
  QPainter p(&frame);
  p.fillRect(QRect(0, 0, 720, 662), Qt::white);
  CanvasPainter::beginUnits(p);
  painter.paint(p, canvas, QRectF(0, 0, 720 * 4, 662 * 4));
}

// Repainting as the canvas view does, which keeps each text's layout between paints.
void BM_RepaintText(benchmark::State& state) {
  application();
  const auto canvas = textDrawing(static_cast<std::size_t>(state.range(0)));
  QImage frame(QSize(720, 662), QImage::Format_ARGB32_Premultiplied);
  CanvasPainter painter;
  painter.keepTextLayouts(true);
  for (auto _ : state) paintTextViewport(painter, *canvas, frame);
  state.counters["bytes"] = static_cast<double>(canvas->Find("text_1")->text.size());
}
BENCHMARK(BM_RepaintText)->Arg(4 << 10)->Arg(50 << 20)->Unit(benchmark::kMicrosecond);

// The same text selected: the view paints it in the highlight's colour over a white halo (the
// text painted again in white all around it).
void BM_RepaintSelectedText(benchmark::State& state) {
  application();
  const auto canvas = textDrawing(static_cast<std::size_t>(state.range(0)));
  QImage frame(QSize(720, 662), QImage::Format_ARGB32_Premultiplied);
  CanvasPainter painter;
  painter.keepTextLayouts(true);
  flow::ui::Highlight highlight;
  highlight.texts.insert(canvas->Find("text_1"));
  painter.setHighlight(&highlight);
  for (auto _ : state) paintTextViewport(painter, *canvas, frame);
  state.counters["bytes"] = static_cast<double>(canvas->Find("text_1")->text.size());
}
BENCHMARK(BM_RepaintSelectedText)->Arg(4 << 10)->Arg(50 << 20)->Unit(benchmark::kMicrosecond);

// The first paint, or a painter that keeps nothing (an exported picture): the text is laid out
// each time, as far as its box shows.
void BM_FirstPaintText(benchmark::State& state) {
  application();
  const auto canvas = textDrawing(static_cast<std::size_t>(state.range(0)));
  QImage frame(QSize(720, 662), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    CanvasPainter painter;
    paintTextViewport(painter, *canvas, frame);
  }
  state.counters["bytes"] = static_cast<double>(canvas->Find("text_1")->text.size());
}
BENCHMARK(BM_FirstPaintText)->Arg(4 << 10)->Arg(50 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
