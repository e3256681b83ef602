// Texts laid out only as far as their box shows, and the layouts the canvas view keeps between
// paints, which must follow every change of the text, its font and its box.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "tests/ui/canvas_test_support.h"
#include "ui/canvas_view.h"
#include "ui/text_layout.h"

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

}  // namespace
}  // namespace flow::ui
