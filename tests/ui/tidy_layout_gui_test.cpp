// 整理布局 in the real window: the button and Ctrl+L lay the drawing out top to bottom,
// Ctrl+Shift+L left to right, each as one step that 撤销 and 重做 (and their keys) take back
// and make again; the view then shows the whole drawing; several selected blocks are laid
// out alone; and a layout long enough to show its progress dialog is given up with 取消,
// leaving the drawing as it was.

#include <gtest/gtest.h>

#include <QProgressDialog>
#include <QPushButton>
#include <string>
#include <vector>

#include "tests/flowdata/drawing_builder.h"
#include "tests/layout/chain_with_branches.h"
#include "tests/support/saved_text.h"
#include "tests/support/test_folder.h"
#include "tests/ui/user_session.h"
#include "ui/canvas_view.h"

namespace flow::ui {
namespace {

using testing::shownWindow;
using testing::whenShown;

class TidyLayout : public testing::KeyboardSession {
 protected:
  // A chain r_1 -> r_2 -> r_3 -> r_4 placed across the canvas, far apart, in no order, and
  // connectors of all three styles.
  void drawScattered() {
    designer_->wf_create_r_block(9000, 600, 517, 244, "2");
    designer_->wf_create_r_block(700, 5200, 517, 244, "2");
    designer_->wf_create_r_block(5600, 2600, 517, 244, "2");
    designer_->wf_create_r_block(1800, 300, 517, 244, "2");
    join("r_1", "r_2", 2);
    join("r_2", "r_3", 1);
    join("r_3", "r_4", 0);
    designer_->ue_cancelselect();
    settle();
  }
  void join(std::string start, std::string end, int style) {
    designer_->wf_draw_line(start, end, 0, style, 0);
  }
  engine::Box box(const std::string& name) { return engine::FootprintOf(object(name)); }
  // Whether each block of the chain lies below (or right of) the one before it.
  ::testing::AssertionResult laidOut(bool topToBottom) {
    const char* chain[] = {"r_1", "r_2", "r_3", "r_4"};
    for (int i = 1; i < 4; ++i) {
      const engine::Box before = box(chain[i - 1]), after = box(chain[i]);
      if (topToBottom ? before.bottom > after.top : before.right > after.left)
        return ::testing::AssertionFailure() << chain[i] << " is not " << (topToBottom ? "below " : "right of ")
                                             << chain[i - 1];
    }
    return ::testing::AssertionSuccess();
  }
  // Whether the view shows the whole drawing, fitted: every object in the viewport and the
  // drawing reaching nearly across it or down it, at a zoom within the view's limits.
  ::testing::AssertionResult showsTheWholeDrawing() {
    const float zoom = window_->canvasView()->zoom();
    if (zoom < 0.1f || zoom > 4.0f) return ::testing::AssertionFailure() << "zoom " << zoom;
    std::string outside;
    const QRect drawn = drawnPixels(&outside);
    if (!outside.empty()) return ::testing::AssertionFailure() << outside << " lies outside the view";
    const QRect shown = window_->canvasView()->viewport()->rect();
    if (drawn.width() < shown.width() * 0.9 && drawn.height() < shown.height() * 0.9)
      return ::testing::AssertionFailure() << "the drawing fills only " << drawn.width() << " x "
                                           << drawn.height() << " pixels at zoom " << zoom;
    return ::testing::AssertionSuccess();
  }
  std::string saved() { return flow::testing::saved_text(canvas_, folder_.file("drawing.PSR")); }

  flow::testing::TestFolder folder_{"flow_tidy_layout_gui"};
};

TEST_F(TidyLayout, TheButtonLaysOutTopToBottomShowsItWholeAndTheUndoKeysTakeItBackAndMakeItAgain) {
  drawScattered();
  designer_->wf_set_modified(false);
  canvas_.ClearHistory();
  const std::string before = saved();
  ASSERT_FALSE(showsTheWholeDrawing()) << "the scattered drawing reaches past the view at 100 %";

  press("整理布局");
  EXPECT_TRUE(laidOut(true));
  EXPECT_TRUE(window_->isWindowModified());
  EXPECT_EQ(canvas_.HistorySteps(), 1u);
  EXPECT_TRUE(window_->button("cb_14")->toolTip().startsWith(QStringLiteral("撤销：整理布局")))
      << window_->button("cb_14")->toolTip().toStdString();
  EXPECT_TRUE(showsTheWholeDrawing());
  const std::string after = saved();

  key("Ctrl+Z");
  EXPECT_EQ(saved(), before);
  EXPECT_FALSE(window_->isWindowModified());
  key("Ctrl+Y");
  EXPECT_EQ(saved(), after);
}

TEST_F(TidyLayout, CtrlShiftLLaysOutLeftToRightAndCtrlLTopToBottomEachOneStep) {
  drawScattered();
  canvas_.ClearHistory();
  key("Ctrl+Shift+L");
  EXPECT_TRUE(laidOut(false));
  EXPECT_TRUE(showsTheWholeDrawing());
  const std::string leftToRight = saved();

  key("Ctrl+L");
  EXPECT_TRUE(laidOut(true));
  EXPECT_TRUE(showsTheWholeDrawing());
  const std::string topToBottom = saved();
  EXPECT_EQ(canvas_.HistorySteps(), 2u);

  press("撤销");
  EXPECT_EQ(saved(), leftToRight);
  press("重做");
  EXPECT_EQ(saved(), topToBottom);
  // Laid out already: the keys again change nothing and add no step.
  key("Ctrl+L");
  EXPECT_EQ(saved(), topToBottom);
  EXPECT_EQ(canvas_.HistorySteps(), 2u);
}

TEST_F(TidyLayout, SeveralSelectedBlocksAreLaidOutAloneTheOthersStay) {
  drawScattered();
  // The selection of several blocks, as the selection set holds it.
  for (const char* name : {"r_1", "r_2", "r_3"})
    designer_->selection().highlight(designer_->model(), name, true);
  const engine::Box r4 = box("r_4");
  press("整理布局");
  EXPECT_EQ(box("r_4"), r4);
  EXPECT_LE(box("r_1").bottom, box("r_2").top);
  EXPECT_LE(box("r_2").bottom, box("r_3").top);
  EXPECT_TRUE(showsTheWholeDrawing());
}

TEST_F(TidyLayout, ALongLayoutShowsItsProgressAndACancelLeavesTheDrawingAsItWas) {
  // Five thousand blocks: dot alone takes the better part of a second.
  flow::testing::DrawingBuilder draw(canvas_);
  flow::testing::draw_process(draw, flow::testing::chain_with_branches(5000));
  ASSERT_EQ(draw.error(), "");
  designer_->wf_recountobject();
  designer_->wf_set_modified(false);
  canvas_.ClearHistory();
  const std::string before = saved();
  const float zoom = window_->canvasView()->zoom();

  bool shown = false;
  int barSteps = -1;
  QString label, cancelText;
  whenShown(shownWindow<QProgressDialog>, [&](QWidget* widget) {
    shown = true;
    auto* dialog = static_cast<QProgressDialog*>(widget);
    label = dialog->labelText();
    barSteps = dialog->maximum();
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancelText = cancel->text();
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  press("整理布局");

  ASSERT_TRUE(shown) << "no progress dialog came up";
  EXPECT_EQ(label, QStringLiteral("正在整理布局……"));
  EXPECT_EQ(cancelText, QStringLiteral("取消"));
  EXPECT_EQ(barSteps, 0) << "a busy bar: dot tells nothing of how far it is";
  EXPECT_EQ(saved(), before) << "the drawing is as it was";
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_FALSE(canvas_.CanUndo());
  EXPECT_FLOAT_EQ(window_->canvasView()->zoom(), zoom) << "the view stays where it was";
}

}  // namespace
}  // namespace flow::ui
