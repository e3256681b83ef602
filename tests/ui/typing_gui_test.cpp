// Typing on the canvas in the real window: a key typed on the selected block names it where its
// caption stands, F2 and Enter type over the whole name, Shift+Enter makes a new line, Enter and
// a click elsewhere commit one step that 撤销 and 重做 take back and make again, Esc gives it up;
// the keys the editor types with never reach the window's shortcuts, and any other command
// from the keys sees the name typed. The editor lies over the caption at every scale.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <functional>

#include "tests/ui/typing_session.h"

namespace flow::ui {
namespace {

using testing::whenModal;

class Typing : public testing::TypingSession {};

TEST_F(Typing, AKeyOnTheSelectedBlockStartsItsNameAndEnterCommitsOneStep) {
  struct Case {
    const char* what;
    int x, y;             // where the block is clicked
    const char* edited;   // the text object that shows its name
    const char* typed;
  };
  const Case cases[] = {
      {"the ellipse's caption", 750, 550, "oval_1_text", "Shen 1"},
      {"the ellipse beside its caption", 540, 550, "oval_1_text", "pi 2"},
      {"the text block", 1650, 1450, "text_1", "~'x\"y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clickAt(c.x, c.y);
    const std::string before = caption(c.edited);
    typeKeys(c.typed);
    // Typing shows in the editor; the drawing has its name until the edit is committed.
    EXPECT_TRUE(typing());
    EXPECT_EQ(editor().text(), QString::fromUtf8(c.typed));
    EXPECT_EQ(caption(c.edited), before);
    EXPECT_FALSE(designer_->modified());

    pressKey(Qt::Key_Return);
    EXPECT_FALSE(typing());
    EXPECT_EQ(caption(c.edited), c.typed);
    EXPECT_TRUE(designer_->modified());
    EXPECT_EQ(designer_->wf_undo_tip().rfind("撤销：编辑文字 ", 0), 0u) << designer_->wf_undo_tip();
    // The block stays selected, ready for the next edit.
    EXPECT_EQ(designer_->selected_object().substr(0, 4), std::string(c.edited).substr(0, 4));
    designer_->wf_set_modified(false);
  }
}

TEST_F(Typing, F2AndEnterTypeOverTheWholeNameSelected) {
  ASSERT_TRUE(canvas_.Modify("oval_1_text.text='审批流程'").empty());
  for (const char* keys : {"F2", "Return", "Enter"}) {
    SCOPED_TRACE(keys);
    clickAt(750, 550);
    key(keys);
    ASSERT_TRUE(typing());
    EXPECT_EQ(asked(Qt::ImSurroundingText).toString(), QStringLiteral("审批流程"));
    EXPECT_EQ(asked(Qt::ImCurrentSelection).toString(), QStringLiteral("审批流程"));
    EXPECT_EQ(asked(Qt::ImAnchorPosition).toInt(), 0);
    EXPECT_EQ(asked(Qt::ImCursorPosition).toInt(), 4);
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(typing());
  }
  // A key typed then replaces the whole name.
  clickAt(750, 550);
  key("F2");
  typeKeys("x");
  pressKey(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(caption("oval_1_text"), "x");
}

TEST_F(Typing, ShiftEnterMakesANewLineAndTheEditorGrowsDownward) {
  clickAt(1650, 1450);
  typeKeys("one");
  const QRectF box = editor().box();
  for (const char* line : {"two", "three", "four"}) {
    pressKey(Qt::Key_Return, Qt::ShiftModifier);
    typeKeys(line);
  }
  ASSERT_TRUE(typing());
  // The text block is 100 units high: four lines reach below it, and the editor with them.
  const QRectF grown = editor().box();
  EXPECT_EQ(grown.top(), box.top());
  EXPECT_EQ(grown.left(), box.left());
  EXPECT_EQ(grown.width(), box.width());
  EXPECT_GT(grown.height(), box.height());
  EXPECT_EQ(box, QRectF(1500, 1400, 300, 100));
  pressKey(Qt::Key_Return);
  EXPECT_EQ(caption("text_1"), "one\rtwo\rthree\rfour");
}

TEST_F(Typing, EscGivesUpWhatWasTypedAndTheDrawingIsAsItWas) {
  clickAt(750, 550);
  const std::string tip = designer_->wf_undo_tip();
  typeKeys("abc");
  ASSERT_TRUE(typing());
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(typing());
  EXPECT_EQ(caption("oval_1_text"), "none");
  EXPECT_FALSE(designer_->modified());
  EXPECT_EQ(designer_->wf_undo_tip(), tip);
  // Esc ended the typing, not the selection.
  EXPECT_EQ(designer_->selected_object(), "oval_1_text");
}

TEST_F(Typing, AClickElsewhereCommitsAndStillSelectsWhatItHits) {
  clickAt(750, 550);
  typeKeys("abcd");
  // A click in the editor puts the cursor there: at the start of the line, left of "abcd".
  const QRectF box = editor().box();
  clickAt(static_cast<int>(box.left()) + 8, static_cast<int>(box.center().y()));
  ASSERT_TRUE(typing());
  typeKeys("x");
  EXPECT_EQ(editor().text(), QStringLiteral("xabcd"));

  clickAt(1650, 1450);
  EXPECT_FALSE(typing());
  EXPECT_EQ(caption("oval_1_text"), "xabcd");
  EXPECT_EQ(designer_->selected_object(), "text_1");
  EXPECT_EQ(designer_->wf_undo_tip(), "撤销：编辑文字 oval_1");
}

TEST_F(Typing, UndoAndRedoTakeTheEditBackAndMakeItAgain) {
  clickAt(750, 550);
  typeKeys("first");
  pressKey(Qt::Key_Return);
  clickAt(750, 550);
  typeKeys("second");
  pressKey(Qt::Key_Return);
  ASSERT_EQ(caption("oval_1_text"), "second");

  press("撤销");
  EXPECT_EQ(caption("oval_1_text"), "first");
  key("Ctrl+Z");
  EXPECT_EQ(caption("oval_1_text"), "none");
  press("重做");
  EXPECT_EQ(caption("oval_1_text"), "first");
  key("Ctrl+Y");
  EXPECT_EQ(caption("oval_1_text"), "second");
}

TEST_F(Typing, TheEditorsKeysEditTheTextNotTheDrawing) {
  clickAt(750, 550);
  const engine::Object before = object("oval_1");
  typeKeys("abc");
  pressKey(Qt::Key_Left);       // not a move of the block
  pressKey(Qt::Key_Backspace);  // not 删除
  EXPECT_EQ(editor().text(), QStringLiteral("ac"));
  pressKey(Qt::Key_Delete);
  pressKey(Qt::Key_Home);
  typeKeys("x");
  EXPECT_EQ(editor().text(), QStringLiteral("xa"));
  pressKey(Qt::Key_Z, Qt::ControlModifier);  // the typing's own undo, not 撤销
  EXPECT_EQ(editor().text(), QStringLiteral("a"));
  pressKey(Qt::Key_A, Qt::ControlModifier);
  typeKeys("y");
  EXPECT_EQ(editor().text(), QStringLiteral("y"));
  pressKey(Qt::Key_Return);
  EXPECT_EQ(caption("oval_1_text"), "y");
  EXPECT_TRUE(exists("oval_1"));
  EXPECT_EQ(object("oval_1").x, before.x);
  EXPECT_EQ(object("oval_1").y, before.y);
}

TEST_F(Typing, ACommandFromTheKeysActsOnTheNameTyped) {
  // Shift+F2 while typing: the dialog shows the name as typed.
  clickAt(750, 550);
  typeKeys("abc");
  QString shown;
  whenModal([&](QWidget* dialog) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("mle_text"))) shown = name->text();
    static_cast<QDialog*>(dialog)->reject();
  });
  key("Shift+F2");
  EXPECT_EQ(shown, QStringLiteral("abc"));
  EXPECT_EQ(caption("oval_1_text"), "abc");

  // Another command (the grid) ends the typing the same way.
  clickAt(1650, 1450);
  typeKeys("note");
  key("Ctrl+G");
  EXPECT_FALSE(typing());
  EXPECT_EQ(caption("text_1"), "note");
}

TEST_F(Typing, ClosingTheWindowWhileTypingAsksAboutTheNameTyped) {
  clickAt(750, 550);
  typeKeys("abc");
  QString asked;
  testing::answerMessageBox(QMessageBox::Cancel, &asked);
  window_->close();
  EXPECT_FALSE(asked.isEmpty());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(caption("oval_1_text"), "abc");
}

TEST_F(Typing, ASelectedConnectorTypesItsConditionWhereItsLabelIs) {
  designer_->wf_create_r_block(2250, 550, 500, 300, "2");
  std::string from = "oval_1", to = "r_1";
  designer_->wf_draw_line(from, to, 0, 0, 0);
  settle();
  const engine::Object& leg = object("line_1");
  const auto condition = [&] { return object("line_1").look().label.str(); };
  const QPointF middle((leg.x1 + leg.x2) / 2.0, (leg.y1 + leg.y2) / 2.0);

  // F2 opens the editor on the connector's middle, over where its label goes.
  clickAt(middle.x(), middle.y());
  pressKey(Qt::Key_F2);
  ASSERT_TRUE(typing());
  EXPECT_TRUE(editor().box().contains(middle)) << "the editor lies on the connector's middle";
  typeKeys("yes");
  pressKey(Qt::Key_Return);
  EXPECT_FALSE(typing());
  EXPECT_EQ(condition(), "yes");
  EXPECT_EQ(designer_->wf_undo_tip(), "撤销：设置条件 line_1");

  // A printable key types a new condition over it; Esc gives typing up.
  clickAt(middle.x(), middle.y());
  typeKeys("no");
  ASSERT_TRUE(typing());
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(condition(), "yes");
  clickAt(middle.x(), middle.y());
  typeKeys("no");
  pressKey(Qt::Key_Return);
  EXPECT_EQ(condition(), "no");

  // F2 starts with the whole condition selected: Backspace takes it away.
  clickAt(middle.x(), middle.y());
  pressKey(Qt::Key_F2);
  pressKey(Qt::Key_Backspace);
  pressKey(Qt::Key_Return);
  EXPECT_EQ(condition(), "");
  key("Ctrl+Z");
  EXPECT_EQ(condition(), "no");
  EXPECT_TRUE(exists("line_1")) << "the keys typed never reached 删除";
}

// (A selected connector types its condition: see ConditionGui.)
TEST_F(Typing, NoKeyTypesWithoutOneBlockSelected) {
  designer_->wf_create_r_block(2250, 550, 500, 300, "2");
  std::string from = "oval_1", to = "r_1";
  designer_->wf_draw_line(from, to, 0, 0, 0);
  const engine::Object& leg = object("line_1");
  struct Case {
    const char* what;
    std::function<void()> select;
  };
  const Case cases[] = {
      {"nothing", [&] { clickAt(2000, 2400); }},
      {"a connector and a block", [&] {
         clickAt((leg.x1 + leg.x2) / 2, (leg.y1 + leg.y2) / 2);
         designer_->selection().highlight(designer_->model(), "oval_1", true);
       }},
      {"a block with a tool armed", [&] {
         clickAt(750, 550);
         key("Ctrl+3");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.select();
    ASSERT_EQ(QApplication::focusWidget(), window_->canvasView());
    EXPECT_FALSE(asked(Qt::ImEnabled).toBool());
    typeKeys("q");
    EXPECT_FALSE(typing());
    EXPECT_EQ(caption("oval_1_text"), "none");
    key("Esc");
  }
}

TEST_F(Typing, TheNameTypedOverIsNotShownBeneathTheEditor) {
  ASSERT_TRUE(canvas_.Modify("oval_1_text.text='审批流程审批流程'").empty());
  const QRect box = viewPixels(engine::FootprintOf(object("oval_1_text"))).adjusted(2, 2, -2, -2);
  // Pixels of letters, of any colour (the selected caption shows red): not the ellipse's green.
  const QColor fill = shown().pixelColor(box.topLeft());
  auto letterPixels = [&] {
    const QImage image = shown();
    int letters = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        letters += std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) +
                       std::abs(c.blue() - fill.blue()) > 60;
      }
    return letters;
  };
  const int named = letterPixels();
  clickAt(540, 550);
  typeKeys("i");
  ASSERT_TRUE(typing());
  // An "i" and the cursor, not eight ideographs beneath them.
  EXPECT_GT(named, 200);
  EXPECT_LT(letterPixels(), named / 4);
}

// The caption as committed, and then the same name in the editor with the cursor at its end:
// the same glyphs on the same pixels.
TEST_F(Typing, TheEditorLiesOverTheCaptionAtHalfFullAndDoubleSize) {
  ASSERT_TRUE(canvas_.Modify("oval_1_text.text='审批 approve'").empty());
  for (float zoom : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(zoom);
    window_->canvasView()->zoomAt(zoom, QPoint(0, 0));
    settle();
    key("Esc");
    const QImage committed = shown();
    clickAt(540, 550);
    key("F2");
    pressKey(Qt::Key_End);
    ASSERT_TRUE(typing());
    const QImage typed = shown();
    pressKey(Qt::Key_Escape);

    // Inside the caption's box, leaving out its edge (the editor's frame) and the cursor.
    const QRect box = viewPixels(engine::FootprintOf(object("oval_1_text"))).adjusted(2, 2, -2, -2);
    int ink = 0, differ = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) {
        const bool inked = committed.pixelColor(x, y).lightness() < 60;
        ink += inked;
        differ += inked != (typed.pixelColor(x, y).lightness() < 60);
      }
    if (qEnvironmentVariableIsSet("TYPING_DUMP")) {
      committed.copy(box).save(QStringLiteral("/tmp/committed_%1.png").arg(zoom));
      typed.copy(box).save(QStringLiteral("/tmp/typed_%1.png").arg(zoom));
    }
    // The cursor after the last letter stands just past the box where the text fills it.
    const std::optional<QRect> cursor = testing::paintedCursor(typed, box.adjusted(0, 0, 4, 0));
    ASSERT_TRUE(cursor);
    const int cursorPixels = cursor->height();
    EXPECT_GT(ink, 20);
    // The same glyphs on the same pixels: only the cursor's column differs.
    EXPECT_LE(differ, cursorPixels + 2) << "of " << ink << " dark pixels";
  }
}

}  // namespace
}  // namespace flow::ui
