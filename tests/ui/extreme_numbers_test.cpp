// Drawings with the numbers at the ends of what the engine accepts, and the fuzz targets' seed
// files, painted by the painter and the canvas view, hovered, pressed and dragged. The sanitizer
// build runs these too, so any overflow or out-of-range conversion on the way from the engine's
// numbers to pixels and rectangles stops the test there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/stop_test.h"
#include "tests/ui/canvas_test_support.h"
#include "ui/canvas_view.h"

namespace flow::ui {
namespace {

const long long kExtremes[] = {INT_MIN, INT_MIN + 1LL, -1000000000, -1, 0, 1, 1000000000, INT_MAX};

// Every numeric property the engine keeps for an object, set to `value`.
std::string allNumbers(long long value) {
  static const char* const properties[] = {
      "x", "y", "width", "height", "x1", "y1", "x2", "y2", "pen.width", "pen.style",
      "brush.hatch", "background.mode", "border", "alignment", "font.height", "font.weight",
      "font.family", "font.pitch", "font.charset", "ellipsewidth", "ellipseheight"};
  std::string out;
  for (const char* property : properties)
    out += std::string(" ") + property + "=" + std::to_string(value);
  return out;
}

struct Drawing {
  std::string label;
  std::string commands;  // create commands, or the text of a drawing file (`file` set)
  bool file = false;
};

// One object of every kind with `props`; the objects may be moved and resized.
std::string everyKind(const std::string& tag, const std::string& props) {
  std::string out;
  for (const char* type : {"rectangle", "ellipse", "roundrectangle", "text", "bitmap", "line"})
    out += std::string(" create ") + type + "(name=" + tag + "_" + type +
           " moveable=1 resizeable=1 text='文本 text' filename='none.png' brush.hatch=6" +
           props + ")";
  return out;
}

std::vector<Drawing> extremeDrawings() {
  std::vector<Drawing> drawings;
  for (long long value : kExtremes) {
    const std::string v = std::to_string(value);
    drawings.push_back({"all=" + v, everyKind("all", allNumbers(value))});
    for (const char* property : {"x", "y", "width", "height", "font.height", "pen.width"})
      drawings.push_back({std::string(property) + "=" + v,
                          everyKind("one", " x=100 y=100 width=400 height=300 x1=0 y1=0 x2=400 "
                                           "y2=300 " + std::string(property) + "=" + v)});
  }
  // The fuzz targets' seeds: drawing files, and command texts for Modify.
  const QDir seeds(QStringLiteral(FLOW_TEST_DATA "/../../fuzz/seeds"));
  for (const QString& name : seeds.entryList(QDir::Files)) {
    QFile file(seeds.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    drawings.push_back({name.toStdString(), file.readAll().toStdString(), name.endsWith(".psr")});
  }
  return drawings;
}

class ExtremeNumbers : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureApplication(); }

  // The canvas holding `drawing`; false when the engine takes none of it.
  bool load(const Drawing& drawing, engine::Canvas& canvas) {
    if (!drawing.file) return canvas.Modify(drawing.commands).empty() || canvas.ObjectCount() > 2;
    const QString path = QDir::temp().filePath(
        QStringLiteral("extreme_%1.psr").arg(QCoreApplication::applicationPid()));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(drawing.commands.data(), qint64(drawing.commands.size()));
    out.close();
    const bool opened = canvas.SetDataObject(path.toStdString()).empty();
    QFile::remove(path);
    if (opened) canvas.InsertRow(0);
    return opened;
  }

  // The canvas view over `canvas`, 300 x 220 pixels, shown on the screen; one that never
  // shows stops the test.
  static std::unique_ptr<CanvasView> shownView(engine::Canvas& canvas) {
    auto view = std::make_unique<CanvasView>(canvas);
    view->resize(300, 220);
    view->show();
    flow::testing::require(QTest::qWaitForWindowExposed(view.get()), "the canvas view did not show");
    return view;
  }

  // Paints, hovers, presses, drags and scrolls the view over `canvas`.
  static void useView(engine::Canvas& canvas) {
    CanvasView view(canvas);
    view.resize(300, 220);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.updateDrawingArea();
    QWidget* port = view.viewport();
    view.grab();
    for (int x = 0; x < port->width(); x += 37)
      for (int y = 0; y < port->height(); y += 29) QTest::mouseMove(port, QPoint(x, y));
    for (const QPoint& press : {QPoint(10, 10), QPoint(150, 110), QPoint(1, 1)}) {
      QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, press);
      QTest::mouseMove(port, press + QPoint(40, 30));
      QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, press + QPoint(40, 30));
    }
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    view.grab();
    QTest::mouseMove(port, QPoint(5, 5));
  }
};

TEST_F(ExtremeNumbers, PaintAndHitTestWithoutOverflow) {
  int taken = 0;
  for (const Drawing& drawing : extremeDrawings()) {
    SCOPED_TRACE(drawing.label);
    auto canvas = testing::drawingCanvas();
    if (!load(drawing, *canvas)) continue;
    ++taken;
    const QImage image = testing::renderCanvas(*canvas);
    EXPECT_FALSE(image.isNull());
    const QRectF extent = CanvasPainter::extent(*canvas);
    EXPECT_TRUE(qIsFinite(extent.width()) && qIsFinite(extent.height()));
    useView(*canvas);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(taken, 50) << "the engine should take most of these drawings";
}

// The command target's input, applied as that target applies it: three objects to start
// from, then pieces cut at NUL bytes that are in turn a command text, a describe request and
// a name to bring forward or send back.
void applyAsTheCommandTargetDoes(const std::string& input, engine::Canvas& canvas) {
  canvas.Modify("create ellipse(name=oval_1 x=10 y=10 width=100 height=50)"
                " create text(name=oval_1_text x=20 y=20 width=60 height=30 text='none')"
                " create line(name=line_1 x1=0 y1=0 x2=200 y2=200 tag='oval_1|r_2@0')");
  const std::string_view text(input);
  int round = 0;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\0', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    switch (round++ % 3) {
      case 0: (void)canvas.Modify(piece); break;
      case 1: (void)canvas.Describe(piece); break;
      default: canvas.SetPosition(piece, "", piece.size() % 2 == 0); break;
    }
    start = end + 1;
  }
}

// The corpora the fuzz targets grew in this very run, each drawing painted and measured. The
// sanitizer build's ctest runs this after the fuzz targets, naming their corpus folders in
// FLOW_FUZZ_CORPORA ("open=<folder>,modify=<folder>": drawing files, command inputs); the
// seeds alone are painted by the test above in every build.
TEST_F(ExtremeNumbers, DISABLED_WhatTheFuzzTargetsFoundPaints) {
  const QString corpora = qEnvironmentVariable("FLOW_FUZZ_CORPORA");
  ASSERT_FALSE(corpora.isEmpty()) << "FLOW_FUZZ_CORPORA names the corpus folders";
  int painted = 0;
  for (const QString& entry : corpora.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const bool files = entry.section(QLatin1Char('='), 0, 0) == QLatin1String("open");
    const QDir folder(entry.section(QLatin1Char('='), 1));
    ASSERT_TRUE(folder.exists()) << folder.path().toStdString();
    for (const QString& name : folder.entryList(QDir::Files)) {
      QFile file(folder.filePath(name));
      if (!file.open(QIODevice::ReadOnly)) continue;
      const std::string input = file.readAll().toStdString();
      SCOPED_TRACE(folder.filePath(name).toStdString());
      auto canvas = testing::drawingCanvas();
      if (files) {
        if (!load({name.toStdString(), input, true}, *canvas)) continue;  // refused: never painted
      } else {
        applyAsTheCommandTargetDoes(input, *canvas);
      }
      EXPECT_FALSE(testing::renderCanvas(*canvas).isNull());
      const QRectF extent = CanvasPainter::extent(*canvas);
      EXPECT_TRUE(qIsFinite(extent.width()) && qIsFinite(extent.height()));
      ++painted;
    }
  }
  EXPECT_GT(painted, 0) << "the fuzz targets left no input";
}

TEST_F(ExtremeNumbers, BlockReachingFarBeyondTheViewStillPaintsAndDragsExactly) {
  // A red block from -1,000,000,000 to +1,000,000,000 covers the whole view.
  auto canvas = testing::drawingCanvas();
  ASSERT_EQ(canvas->Modify("create rectangle(name=r_1 x=-1000000000 y=-1000000000 "
                           "width=2000000000 height=2000000000 moveable=1 brush.hatch=6 "
                           "brush.color=255 pen.style=5)"),
            "");
  const QImage image = testing::renderCanvas(*canvas, {50, 50});
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(49, 49), qRgb(255, 0, 0));

  // Dragging it 30 pixels moves it by exactly 120 units, with nothing lost to a clamp.
  const auto view = shownView(*canvas);
  QWidget* port = view->viewport();
  QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseMove(port, QPoint(130, 100));
  QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, QPoint(130, 100));
  EXPECT_EQ(canvas->Describe("r_1.x r_1.y r_1.width"), "-999999880\n-1000000000\n2000000000");
}

TEST_F(ExtremeNumbers, AnEnormousPenCoversNeitherTheViewNorItsClicks) {
  // A red connector 100,000 units wide across the top, a block below it.
  auto canvas = testing::drawingCanvas();
  ASSERT_EQ(canvas->Modify("create line(name=line_1 x1=0 y1=200 x2=1200 y2=200 pen.width=100000 "
                           "pen.color=255) create rectangle(name=r_1 x=100 y=500 width=400 "
                           "height=300 moveable=1 brush.hatch=6 brush.color=16777215)"),
            "");
  const QImage image = testing::renderCanvas(*canvas, {300, 220});
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) red += image.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_GT(red, 0) << "the connector is shown";
  EXPECT_LT(red, image.width() * image.height() / 3) << "as wide as the widest pen, no wider";

  // A drag on the block moves the block: the connector does not take the press.
  const auto view = shownView(*canvas);
  QWidget* port = view->viewport();
  QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, QPoint(75, 190));
  QTest::mouseMove(port, QPoint(105, 190));
  QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, QPoint(105, 190));
  EXPECT_EQ(canvas->Describe("r_1.x"), "220");
  EXPECT_EQ(canvas->Describe("line_1.pen.width"), "100000") << "the drawing keeps its own number";
}

TEST_F(ExtremeNumbers, DragPastTheEndOfTheNumbersStopsThere) {
  // Blocks with their corner at the very end of the int range and a negative size, so that
  // they reach back into view. Moved or resized further out, they stop at the end of the range
  // instead of wrapping round to its other end.
  struct Case {
    const char* label;
    const char* block;
    QPoint press, release;  // pixels
    const char* expected;   // x, y, width, height afterwards
  };
  const Case cases[] = {
      {"moved right", "x=2147483647 y=400 width=-2147483647 height=400", {100, 150}, {140, 150},
       "2147483647\n400\n-2147483647\n400"},
      {"left edge dragged left", "x=2147483647 y=400 width=-2147483647 height=400", {0, 150},
       {-40, 150}, "-160\n400\n2147483647\n400"},
      {"moved down", "x=0 y=2147483647 width=400 height=-2147483647", {50, 100}, {50, 130},
       "0\n2147483647\n400\n-2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto canvas = testing::drawingCanvas();
    ASSERT_EQ(canvas->Modify(std::string("create rectangle(name=r_1 moveable=1 resizeable=1 ") +
                             c.block + ")"),
              "");
    const auto view = shownView(*canvas);
    QWidget* port = view->viewport();
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, c.press);
    QTest::mouseMove(port, c.release);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, c.release);
    EXPECT_EQ(canvas->Describe("r_1.x r_1.y r_1.width r_1.height"), c.expected);
  }
}

}  // namespace
}  // namespace flow::ui
