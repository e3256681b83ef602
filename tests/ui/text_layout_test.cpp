// Texts laid out only as far as their box shows, and the layouts the canvas view keeps between
// paints, which must follow every change of the text, its font and its box.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextLayout>
#include <string>
#include <vector>

#include "tests/ui/canvas_test_support.h"
#include "tests/ui/painted_text.h"
#include "ui/canvas_view.h"
#include "render/text_layout.h"

namespace flow::ui {
namespace {

// A text of many lines: words, Chinese and line breaks, repeated to `bytes` bytes.
std::string longText(std::size_t bytes) {
  const std::string piece = "审批流程 approval step 说明文字\r\n";
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) text += piece;
  return text;
}

std::string textCommand(const std::string& text) {
  std::string quoted;
  for (char c : text) quoted += c == '\'' ? std::string("~'") : std::string(1, c);
  return "create text(name=text_1 x=40 y=40 width=720 height=400 alignment=2 color=0 text='" +
         quoted + "')";
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureApplication(); }
};

TEST_F(TextLayoutTest, HugeTextIsLaidOutOnlyAsFarAsItsBoxShows) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(53);
  const std::string huge = longText(20u << 20);
  const BoxedText lines = layOutInBox(huge, font, QSizeF(720, 400), Qt::AlignHCenter);
  ASSERT_TRUE(lines.layout);
  EXPECT_FALSE(lines.fits);
  EXPECT_LT(lines.layout->text().size(), 20000) << "of " << huge.size() << " bytes";
  EXPECT_GT(lines.layout->lineCount(), 2);

  // It shows what the same text cut to a few kilobytes shows.
  auto canvasOf = [](const std::string& text) {
    auto canvas = testing::drawingCanvas();
    EXPECT_EQ(canvas->Modify(textCommand(text)), "");
    return canvas;
  };
  const QImage shown = testing::renderCanvas(*canvasOf(huge));
  EXPECT_EQ(shown, testing::renderCanvas(*canvasOf(huge.substr(0, 8000))));
  EXPECT_NE(shown, testing::renderCanvas(*canvasOf("审批")));
}

TEST_F(TextLayoutTest, ShortTextThatFitsIsCentredAndLongerWordsBreakAtTheEdge) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(53);
  const BoxedText fits = layOutInBox("审批", font, QSizeF(720, 400), Qt::AlignHCenter);
  EXPECT_TRUE(fits.fits);
  EXPECT_EQ(fits.layout->lineCount(), 1);
  // A word wider than its box is broken where it reaches the edge rather than running on
  // past it for ever.
  const BoxedText word = layOutInBox(std::string(100000, 'w'), font, QSizeF(720, 400),
                                     Qt::AlignLeft);
  EXPECT_FALSE(word.fits);
  EXPECT_GT(word.layout->lineCount(), 3);
  EXPECT_LT(word.layout->text().size(), 20000);
}

// The rows and columns of dark ink in `image` (the text's own pixels).
QRect inkOf(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink;
}

TEST_F(TextLayoutTest, ACaptionThatFitsIsCentredInItsBoxAndALongerOneStartsAtItsTop) {
  // The box: 40,40 to 760,440 units, pixels 10,10 to 190,110 (its middle at 100,60).
  struct Case {
    const char* what;
    std::string text;
    bool fits;
  };
  const Case cases[] = {{"one line", "审批", true},
                        {"two lines", "审批~r~n归档", true},
                        {"more lines than the box holds", longText(2000), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto canvas = testing::drawingCanvas();
    ASSERT_EQ(canvas->Modify("create text(name=text_1 x=40 y=40 width=720 height=400 alignment=2 "
                             "color=0 font.height=-12 text='" + c.text + "')"),
              "");
    const QRect ink = inkOf(testing::renderCanvas(*canvas));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.bottom(), 110);
    EXPECT_NEAR(ink.center().x(), 100, 3) << "centred across, as its alignment says";
    if (c.fits) {
      EXPECT_NEAR(ink.center().y(), 60, 3) << "a text that fits is centred down too";
    } else {
      EXPECT_LT(ink.top(), 22) << "a text that does not fit starts at the top";
    }
  }
}

TEST_F(TextLayoutTest, ViewShowsEveryChangeOfATextItKeepsTheLayoutOf) {
  auto canvas = testing::drawingCanvas();
  ASSERT_EQ(canvas->Modify(textCommand("第一版 first")), "");
  CanvasView view(*canvas);
  view.resize(220, 160);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // What the view shows, against a painter that keeps nothing.
  auto matches = [&] {
    view.viewport()->update();
    const QImage shown = view.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage fresh = testing::renderCanvas(*canvas, view.viewport()->size());
    return shown.copy(0, 0, 200, 140) == fresh.copy(0, 0, 200, 140);
  };
  ASSERT_TRUE(matches());
  const char* const changes[] = {
      "text_1.text='第二版 second, and longer than the first one was'",
      "text_1.font.height=-14",
      "text_1.font.face='Noto Sans CJK SC'",
      "text_1.width=300",
      "text_1.alignment=1",
      "text_1.color=255",
      "text_1.height=90",
  };
  for (const char* change : changes) {
    SCOPED_TRACE(change);
    ASSERT_EQ(canvas->Modify(change), "");
    EXPECT_TRUE(matches());
  }
  // A new drawing may bring an object at the address of the old one.
  ASSERT_EQ(canvas->SetDataObject("d_flow_design_draw"), "");
  canvas->InsertRow(0);
  ASSERT_EQ(canvas->Modify(textCommand("新的图 new drawing")), "");
  EXPECT_TRUE(matches());
}

// ---- captions that do not fit ---------------------------------------------------------------

const QChar kEllipsis(0x2026);

// A caption of `name` in a box `height` units high over a rectangle, as a block holds it.
std::unique_ptr<engine::Canvas> captionCanvas(const std::string& name, int height) {
  auto canvas = testing::drawingCanvas();
  std::string quoted;
  for (char c : name) quoted += c == '\r' ? std::string("~r") : c == '\n' ? std::string("~n")
                                                                          : std::string(1, c);
  const std::string commands =
      "create rectangle(name=r_1 x=300 y=300 width=520 height=" + std::to_string(height + 100) +
      " brush.hatch=6 brush.color=16777215 pen.width=5) "
      "create text(name=r_1_text x=386 y=350 width=346 height=" + std::to_string(height) +
      " text='" + quoted + "' alignment=2 color=0 border=0 font.face='Arial' font.height=-10 "
      "background.mode=1 background.color=553648127)";
  EXPECT_EQ(canvas->Modify(commands), "");
  return canvas;
}

// The lines of text the painter paints of `canvas` at `zoom`, as the view paints them (levels
// of detail below 100 %, layouts kept).
std::vector<testing::PaintedLine> paintedLines(const engine::Canvas& canvas, qreal zoom) {
  testing::TextRecordingDevice device(QSize(2000, 2000));
  QPainter painter(&device);
  CanvasPainter::beginUnits(painter, {}, zoom);
  CanvasPainter objects;
  objects.setLevelsOfDetail(zoom < 1);
  objects.keepTextLayouts(true);
  objects.paint(painter, canvas, QRectF(0, 0, 8000, 8000));
  return device.lines();
}

QString trimmed(const QString& text) {
  QString out = text;
  while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
  while (!out.isEmpty() && out.front().isSpace()) out.remove(0, 1);
  return out;
}

// `text` laid out by Qt alone, in lines `width` wide: the measure a caption is held to.
std::unique_ptr<QTextLayout> referenceLayout(const std::string& text, const QFont& font,
                                             qreal width) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  auto layout = std::make_unique<QTextLayout>(shown, font);
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout->setTextOption(option);
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
    line.setLineWidth(width);
  layout->endLayout();
  return layout;
}

QString lineText(const QTextLayout& layout, int index) {
  const QTextLine line = layout.lineAt(index);
  return trimmed(layout.text().mid(line.textStart(), line.textLength()));
}

qreal advance(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  return layout.lineAt(0).naturalTextWidth();
}

TEST_F(TextLayoutTest, ACaptionCutOffEndsItsLastShownLineInAnEllipsisAndOneThatFitsIsUnchanged) {
  struct Case {
    const char* what;
    std::string name;
    int rows;   // the box is this many lines and a half high
    bool cut;   // the name is longer than the box shows
  };
  const Case cases[] = {
      {"a long Chinese name", "部门经理审批并签字确认后提交财务部门复核，复核通过后归档保存", 2, true},
      {"a long name of words",
       "Approval of the department manager, then the finance review and filing", 3, true},
      {"more lines than the box holds", "第一行\r\n第二行\r\n第三行\r\n第四行", 2, true},
      {"a short name", "归档", 1, false},
      {"two short lines", "甲\r\n乙", 2, false},
      {"blank lines after the name", "审批\r\n\r\n\r\n", 1, false},
  };
  constexpr qreal kWidth = 346;  // the caption box's width, as the case canvas has it
  constexpr qreal kTop = 350;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The caption's own font, as the painter paints it, sizes the box.
    const std::vector<testing::PaintedLine> probe = paintedLines(*captionCanvas(c.name, 4000), 1);
    ASSERT_FALSE(probe.empty());
    const QFont font = probe.front().font;
    const auto reference = referenceLayout(c.name, font, kWidth);
    const int height = static_cast<int>(reference->lineAt(0).height() * (c.rows + 0.5));
    const auto canvas = captionCanvas(c.name, height);

    const std::vector<testing::PaintedLine> lines = paintedLines(*canvas, 1);
    ASSERT_EQ(static_cast<int>(lines.size()), c.rows);
    for (const testing::PaintedLine& line : lines) {
      EXPECT_LE(advance(line.text, font), kWidth + 0.5) << line.text.toStdString();
      EXPECT_GE(line.baseline - QFontMetricsF(font).ascent(), kTop - 0.5);
      EXPECT_LE(line.baseline + QFontMetricsF(font).descent(), kTop + height + 0.5);
    }
    // Every line but the last is the line Qt's own layout makes of the name.
    for (int i = 0; i + 1 < c.rows; ++i)
      EXPECT_EQ(trimmed(lines[i].text).toStdString(), lineText(*reference, i).toStdString());
    const QString last = trimmed(lines.back().text);
    const QString whole = lineText(*reference, c.rows - 1);
    for (int i = 0; i + 1 < c.rows; ++i) EXPECT_FALSE(lines[i].text.contains(kEllipsis));
    if (!c.cut) {
      EXPECT_EQ(last.toStdString(), whole.toStdString());
      continue;
    }
    // The last line shown is as much of its line as fits with "…" after it.
    ASSERT_TRUE(last.endsWith(kEllipsis)) << last.toStdString();
    const QString kept = last.chopped(1);
    EXPECT_TRUE(whole.startsWith(kept)) << kept.toStdString() << " of " << whole.toStdString();
    if (kept.size() < whole.size()) {
      EXPECT_GT(advance(whole.left(kept.size() + 1) + kEllipsis, font), kWidth)
          << "one more character would have fitted";
    }
  }
}

TEST_F(TextLayoutTest, ACutCaptionPaintsTheSameLinesAtEveryZoom) {
  const auto canvas = captionCanvas("部门经理审批并签字确认后提交财务部门复核，复核通过后归档保存", 186);
  const std::vector<testing::PaintedLine> atFullSize = paintedLines(*canvas, 1);
  ASSERT_FALSE(atFullSize.empty());
  ASSERT_TRUE(atFullSize.back().text.endsWith(kEllipsis));
  for (qreal zoom : {0.5, 1.25, 2.0, 4.0}) {
    SCOPED_TRACE(zoom);
    const std::vector<testing::PaintedLine> lines = paintedLines(*canvas, zoom);
    ASSERT_EQ(lines.size(), atFullSize.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text.toStdString(), atFullSize[i].text.toStdString());
      EXPECT_NEAR(lines[i].baseline, atFullSize[i].baseline, 0.01);
    }
  }
}

}  // namespace
}  // namespace flow::ui
