// Undo and redo in the real window, as a person uses them: blocks placed with the buttons and
// clicks, a block dragged with the mouse, Delete and Backspace, Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z on the keyboard, and the buttons 撤销 and 重做 with their tooltips.

#include <gtest/gtest.h>

#include <QFile>
#include <QKeySequence>
#include <QPushButton>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "tests/support/saved_text.h"
#include "tests/ui/user_session.h"

namespace flow::ui {
namespace {

class HistoryInTheWindow : public testing::KeyboardSession {
 protected:
  QPushButton* undoButton() const { return window_->button("cb_14"); }
  QPushButton* redoButton() const { return window_->button("cb_15"); }

  // What a save writes now.
  std::string saved() {
    return flow::testing::saved_text(canvas_, folder_.filePath(QStringLiteral("now.PSR")).toStdString());
  }

  // An ellipse and a rectangle placed with their buttons, and a connector between them.
  void drawBlocksAndConnector() {
    press("新建任务");
    clickCanvas(800, 600);
    press("转填任务");
    clickCanvas(2000, 600);
    press("新建流向");
    clickCanvas(object("oval_1").x + 40, 600);
    clickCanvas(object("r_1").x + 40, 600);
    ASSERT_TRUE(exists("line_1"));
  }

  QTemporaryDir folder_;
};

TEST_F(HistoryInTheWindow, KeysAndButtonsTakeStepsBackAndMakeThemAgain) {
  EXPECT_FALSE(undoButton()->isEnabled());
  EXPECT_FALSE(redoButton()->isEnabled());
  // With nothing to take back or make again, each tooltip still says what its button does.
  for (QPushButton* button : {undoButton(), redoButton()}) {
    const QString firstLine = button->toolTip().section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(firstLine.startsWith(button->text() + QStringLiteral("："))) << firstLine.toStdString();
    EXPECT_GT(firstLine.size(), button->text().size() + 1) << firstLine.toStdString();
  }
  const std::string empty = saved();
  drawBlocksAndConnector();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(undoButton()->isEnabled());
  EXPECT_TRUE(undoButton()->toolTip().contains(QStringLiteral("撤销：新建流向 oval_1 → r_1")))
      << undoButton()->toolTip().toStdString();
  EXPECT_TRUE(undoButton()->toolTip().contains(QStringLiteral("Ctrl+Z")));
  EXPECT_TRUE(window_->isWindowModified());
  designer_->ue_cancelselect();
  const std::string drawn = saved();

  // A drag of the ellipse, the caption and the connector following: one step.
  const QPoint start(object("oval_1").x, object("oval_1").y);
  dragCanvas(start.x() + 40, start.y() + 150, start.x() + 440, start.y() + 950);
  ASSERT_EQ(object("oval_1").x, start.x() + 400);
  EXPECT_TRUE(undoButton()->toolTip().contains(QStringLiteral("撤销：移动 oval_1")));
  designer_->ue_cancelselect();
  const std::string moved = saved();

  // Delete the rectangle with the Delete key: its caption and the connector go with it.
  clickCanvas(object("r_1").x + 40, 600);
  ASSERT_EQ(designer_->selected_object(), "r_1");
  key("Del");
  EXPECT_FALSE(exists("r_1"));
  EXPECT_FALSE(exists("line_1"));
  EXPECT_TRUE(undoButton()->toolTip().contains(QStringLiteral("撤销：删除 r_1")));

  // Something selected and highlighted when Ctrl+Z comes: no red caption, no handles stay.
  clickCanvas(object("oval_1").x + 40, object("oval_1").y + 150);
  ASSERT_TRUE(showsRed("oval_1_text"));
  key("Ctrl+Z");
  EXPECT_TRUE(exists("r_1"));
  EXPECT_TRUE(exists("line_1"));
  EXPECT_FALSE(showsAnyRed());
  EXPECT_FALSE(designer_->selection().handle_frame());
  EXPECT_EQ(saved(), moved);
  EXPECT_TRUE(redoButton()->isEnabled());
  EXPECT_TRUE(redoButton()->toolTip().contains(QStringLiteral("重做：删除 r_1")));
  EXPECT_TRUE(redoButton()->toolTip().contains(QStringLiteral("Ctrl+Y")));

  key("Ctrl+Z");
  EXPECT_EQ(saved(), drawn);
  key("Ctrl+Y");
  EXPECT_EQ(saved(), moved);
  key("Ctrl+Shift+Z");
  EXPECT_FALSE(exists("r_1"));
  EXPECT_FALSE(redoButton()->isEnabled());

  // The buttons do what the keys do.
  QTest::mouseClick(undoButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(saved(), moved);
  QTest::mouseClick(redoButton(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(exists("r_1"));

  // Back to the empty drawing, step by step.
  for (int i = 0; i < 20 && undoButton()->isEnabled(); ++i) key("Ctrl+Z");
  EXPECT_EQ(saved(), empty);
  EXPECT_FALSE(window_->isWindowModified()) << "back at the drawing the window started with";
}

TEST_F(HistoryInTheWindow, BackspaceDeletesAsDeleteDoesAndANewEditEndsRedo) {
  drawBlocksAndConnector();
  if (HasFatalFailure()) return;
  clickCanvas(object("oval_1").x + 40, 600);
  key("Backspace");
  EXPECT_FALSE(exists("oval_1"));
  EXPECT_FALSE(exists("oval_1_text"));
  EXPECT_FALSE(exists("line_1"));
  key("Ctrl+Z");
  ASSERT_TRUE(exists("oval_1"));
  ASSERT_TRUE(redoButton()->isEnabled());
  // A new edit: what was undone cannot be made again.
  press("新建文本");
  clickCanvas(1200, 1600);
  EXPECT_TRUE(exists("text_1"));
  EXPECT_FALSE(redoButton()->isEnabled());
  key("Ctrl+Y");
  EXPECT_TRUE(exists("oval_1"));
}

TEST_F(HistoryInTheWindow, ClicksAndTheGridLeaveNothingToUndo) {
  press("新建任务");
  clickCanvas(800, 600);
  key("Ctrl+Z");
  ASSERT_FALSE(exists("oval_1"));
  ASSERT_FALSE(undoButton()->isEnabled());
  press("显示网格");
  clickCanvas(1500, 1500);
  press("显示网格");
  EXPECT_FALSE(undoButton()->isEnabled());
  EXPECT_FALSE(window_->isWindowModified());
}

// Keys pressed while the mouse still holds a block half way through its drag: the caption has
// moved and the block follows it only at the release. Undo, redo or delete then would act on
// half a step (the caption left away from its block, a move that no step records, the block
// taken from under the mouse), so the keys do nothing until the button is up, and the drag
// ends as any drag does: one step that one undo takes back.
struct KeyDuringADrag {
  const char* keys;
  const char* name;
};

class KeysDuringADrag : public HistoryInTheWindow, public ::testing::WithParamInterface<KeyDuringADrag> {
 protected:
  QRect box(const std::string& name) {
    const engine::Object& o = object(name);
    return QRect(o.x, o.y, o.width, o.height);
  }
  // The caption takes the middle two thirds of its shape.
  static QRect fittedCaption(const QRect& shape) {
    return QRect(shape.x() + shape.width() / 6, shape.y() + shape.height() / 6,
                 shape.width() * 2 / 3, shape.height() * 2 / 3);
  }
  // The mouse goes through the window system, as a person's does, so that the application
  // knows that its button is held.
  QPoint windowPointOf(int x, int y) const {
    return window_->canvasView()->viewport()->mapTo(window_.get(), pixelOf(x, y));
  }
};

TEST_P(KeysDuringADrag, WaitForTheRelease) {
  drawBlocksAndConnector();
  if (HasFatalFailure()) return;
  // The drawing has a file of its own, so that Ctrl+S would save without a dialog.
  const QString own = folder_.filePath(QStringLiteral("拖动.PSR"));
  testing::answerFileDialog(own);
  press("保存");
  ASSERT_EQ(designer_->file_name(), own.toStdString());
  const auto fileText = [&] {
    QFile file(own);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray savedBefore = fileText();
  ASSERT_FALSE(savedBefore.isEmpty());
  const QRect start = box("oval_1");
  ASSERT_EQ(box("oval_1_text"), fittedCaption(start));
  QWindow* window = window_->windowHandle();
  ASSERT_NE(window, nullptr);
  const QPoint from = windowPointOf(start.center().x(), start.center().y());  // on the caption
  const QPoint way(100, 60);  // pixels: 400 x 240 units at 100 %
  QTest::mousePress(window, Qt::LeftButton, {}, from);
  QTest::mouseMove(window, from + way / 2);
  key(GetParam().keys);
  QTest::mouseMove(window, from + way);
  QTest::mouseRelease(window, Qt::LeftButton, {}, from + way);
  settle();

  ASSERT_TRUE(exists("oval_1")) << "the block went from under the mouse";
  const QRect moved = start.translated(way * kUnitsPerPixel);
  EXPECT_EQ(box("oval_1"), moved);
  EXPECT_EQ(box("oval_1_text"), fittedCaption(moved)) << "the caption stays on its block";
  EXPECT_EQ(designer_->selected_object(), "oval_1_text") << "the selection stays";
  EXPECT_EQ(fileText(), savedBefore) << "nothing was saved half way";
  key("Ctrl+Z");
  EXPECT_EQ(box("oval_1"), start) << "one undo takes the whole drag back";
  EXPECT_EQ(box("oval_1_text"), fittedCaption(start));
}

// The buttons' keys, and those with actions of their own.
INSTANTIATE_TEST_SUITE_P(Keys, KeysDuringADrag,
                         ::testing::Values(KeyDuringADrag{"Ctrl+Z", "Undo"},
                                           KeyDuringADrag{"Ctrl+Y", "Redo"},
                                           KeyDuringADrag{"Del", "Delete"},
                                           KeyDuringADrag{"Right", "Right"},
                                           KeyDuringADrag{"Shift+Down", "ShiftDown"},
                                           KeyDuringADrag{"Esc", "Escape"},
                                           KeyDuringADrag{"Ctrl+S", "Save"}),
                         [](const ::testing::TestParamInfo<KeyDuringADrag>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace flow::ui
