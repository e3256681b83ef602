// Typing on the canvas with an input method, in the real window: the events an input method
// sends reach the focused canvas view (preedit shown underlined at the cursor, the commit
// inserted), the view answers its questions (the cursor's rectangle where the cursor shows, at
// every scale and scroll position, the font, the text around the cursor), and it answers them
// from the moment a block is selected, so that no first key is lost.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QInputMethod>
#include <QScrollBar>
#include <functional>

#include "tests/ui/typing_session.h"

namespace flow::ui {
namespace {

class InputMethodTyping : public testing::TypingSession {
 protected:
  // The editor's box in viewport pixels, without its frame.
  QRect editorInside() const {
    const QRectF box = editor().box();
    return QRect(viewPixel(box.left(), box.top()), viewPixel(box.right(), box.bottom()))
        .adjusted(2, 2, -2, -2);
  }
};

TEST_F(InputMethodTyping, PreeditShenThenShenpiThenTheCommitGivesTheCaption) {
  clickAt(750, 550);
  preedit(QStringLiteral("shen"));
  ASSERT_TRUE(typing());
  EXPECT_TRUE(editor().composing());
  EXPECT_EQ(editor().text(), QString());  // spelling is not yet text
  preedit(QStringLiteral("shenpi"));
  EXPECT_EQ(caption("oval_1_text"), "none");
  commit(QStringLiteral("审批"));
  EXPECT_FALSE(editor().composing());
  EXPECT_EQ(editor().text(), QStringLiteral("审批"));
  pressKey(Qt::Key_Return);
  EXPECT_EQ(caption("oval_1_text"), "审批");
  EXPECT_EQ(designer_->wf_undo_tip(), "撤销：编辑文字 oval_1");
}

TEST_F(InputMethodTyping, ThePreeditShowsUnderlinedAtTheCursor) {
  clickAt(1650, 1450);
  preedit(QStringLiteral("shenpi"));
  ASSERT_TRUE(typing());
  const QImage spelling = shown();
  const QRect inside = editorInside();
  preedit(QString());  // the input method gives the spelling up
  typeKeys("shenpi");
  ASSERT_EQ(editor().text(), QStringLiteral("shenpi"));
  const QImage typed = shown();
  // The same letters at the same place; the preedit adds its underline below them.
  QRect differs;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (spelling.pixel(x, y) != typed.pixel(x, y)) differs |= QRect(x, y, 1, 1);
  ASSERT_FALSE(differs.isEmpty());
  EXPECT_GT(differs.width(), 20);
  EXPECT_LE(differs.height(), 2);
  EXPECT_GT(differs.top(), inside.center().y());
}

TEST_F(InputMethodTyping, TheCursorRectangleIsWhereTheCursorShowsAtEveryScaleAndScroll) {
  struct Case {
    float zoom;
    QPoint scrolled;  // pixels scrolled while typing
  };
  for (const Case& c : {Case{0.5f, {}}, Case{1.0f, {}}, Case{2.0f, {}}, Case{1.0f, {40, 30}},
                        Case{2.0f, {90, 70}}}) {
    SCOPED_TRACE(::testing::Message() << c.zoom << " scrolled " << c.scrolled.x() << "," << c.scrolled.y());
    window_->canvasView()->zoomAt(c.zoom, QPoint(0, 0));
    window_->canvasView()->horizontalScrollBar()->setValue(0);
    window_->canvasView()->verticalScrollBar()->setValue(0);
    settle();
    clickAt(540, 550);
    commit(QStringLiteral("审批"));
    ASSERT_TRUE(typing());
    window_->canvasView()->horizontalScrollBar()->setValue(c.scrolled.x());
    window_->canvasView()->verticalScrollBar()->setValue(c.scrolled.y());
    settle();

    const std::optional<QRect> painted = testing::paintedCursor(shown(), editorInside());
    ASSERT_TRUE(painted);
    const QRect answered = answeredCursor();
    EXPECT_NEAR(answered.left(), painted->left(), 1);
    EXPECT_NEAR(answered.top(), painted->top(), 1);
    EXPECT_NEAR(answered.bottom(), painted->bottom(), 1);
    // What the input method itself sees, in the window's coordinates.
    const QRectF inWindow = QGuiApplication::inputMethod()->cursorRectangle();
    const QPoint expected = viewport()->mapTo(window_.get(), painted->topLeft());
    EXPECT_NEAR(inWindow.left(), expected.x(), 1);
    EXPECT_NEAR(inWindow.top(), expected.y(), 1);
    EXPECT_NEAR(inWindow.height(), painted->height(), 2);
    pressKey(Qt::Key_Escape);
  }
}

TEST_F(InputMethodTyping, TheFirstKeyIsNeverLost) {
  struct Case {
    const char* what;
    std::function<void()> type;
    const char* caption;
  };
  const Case cases[] = {
      {"keys", [&] { typeKeys("qrs"); }, "qrs"},
      {"a preedit first", [&] {
         preedit(QStringLiteral("s"));
         preedit(QStringLiteral("shen"));
         commit(QStringLiteral("审"));
       }, "审"},
      {"a commit first", [&] { commit(QStringLiteral("审批")); }, "审批"},
      {"a key before what the click posted has run", [&] {
         // The click of the case selected the block; another click and a key at once.
         QTest::mouseClick(windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint(750, 550));
         QTest::keyClick(windowHandle(), 'k');
         settle();
       }, "k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clickAt(750, 550);
    // Before the first key the view takes an input method's text, and says where it will
    // stand: at the middle of the caption, where a centred name begins.
    EXPECT_TRUE(asked(Qt::ImEnabled).toBool());
    const QRect start = answeredCursor();
    const QRect captionBox = viewPixels(engine::FootprintOf(object("oval_1_text")));
    EXPECT_NEAR(start.center().x(), captionBox.center().x(), 1);
    EXPECT_TRUE(captionBox.contains(start.center()));
    c.type();
    pressKey(Qt::Key_Return);
    EXPECT_EQ(caption("oval_1_text"), c.caption);
  }
}

TEST_F(InputMethodTyping, TheFontIsTheCaptionsAtTheViewsScale) {
  clickAt(750, 550);
  key("F2");
  const int full = asked(Qt::ImFont).value<QFont>().pixelSize();
  // A 10-point caption: 13 pixels at 96 dots per inch.
  EXPECT_EQ(full, 13);
  pressKey(Qt::Key_Escape);
  window_->canvasView()->zoomAt(2.0f, QPoint(0, 0));
  settle();
  clickAt(750, 550);
  key("F2");
  EXPECT_NEAR(asked(Qt::ImFont).value<QFont>().pixelSize(), 2 * full, 1);
  EXPECT_EQ(asked(Qt::ImSurroundingText).toString(), QStringLiteral("none"));
}

}  // namespace
}  // namespace flow::ui
