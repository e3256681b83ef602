// Painting a large drawing: 2,000 blocks with captions and 2,000 straight connectors (four
// lines each), as the canvas view paints it on every frame.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "engine/canvas.h"
#include "ui/canvas_painter.h"

namespace {

using flow::ui::CanvasPainter;

constexpr int kColumns = 50;
constexpr int kRows = 40;  // 2,000 blocks
constexpr int kCellWidth = 800, kCellHeight = 500;

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "bench_canvas_paint";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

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
