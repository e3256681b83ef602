// 整理布局 in the designer: the whole drawing or the selected blocks laid out as one step named
// for it, the progress of the layout shown and its cancel leaving the drawing as it was, and
// the whole drawing shown afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/designer_fixture.h"
#include "tests/support/saved_text.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

// Four rectangles scattered over the canvas, r_1 -> r_2 -> r_3 and r_4 on its own.
class Tidied : public OpenedDesigner {
 protected:
  void SetUp() override {
    designer.wf_create_r_block(3000, 600, 500, 240, "2");
    designer.wf_create_r_block(700, 2600, 500, 240, "2");
    designer.wf_create_r_block(2500, 3500, 500, 240, "2");
    designer.wf_create_r_block(4200, 1500, 500, 240, "2");
    join("r_1", "r_2", 2);
    join("r_2", "r_3", 1);
    ws.runPosted();
    designer.ue_cancelselect();
    canvas.ClearHistory();
    designer.wf_set_modified(false);
  }
  void join(std::string start, std::string end, int style) {
    designer.wf_draw_line(start, end, 0, style, 0);
  }
  engine::Box box(const std::string& name) { return engine::FootprintOf(*canvas.Find(name)); }
  std::string saved() { return saved_text(canvas, folder.file("drawing.PSR")); }

  TestFolder folder{"flow_tidy_layout"};
};

TEST_F(Tidied, TheButtonLaysTheDrawingOutTopToBottomAsOneStepAndShowsItWhole) {
  const std::string before = saved();
  designer.cb_19_clicked();
  ws.runPosted();

  EXPECT_LE(box("r_1").bottom, box("r_2").top);
  EXPECT_LE(box("r_2").bottom, box("r_3").top);
  EXPECT_TRUE(designer.modified());
  EXPECT_EQ(canvas.HistorySteps(), 1u);
  EXPECT_EQ(designer.wf_undo_tip(), "撤销：整理布局");
  EXPECT_EQ(ws.wholeDrawingShown, 1);
  ASSERT_EQ(ws.progressShown.size(), 1u);
  EXPECT_EQ(ws.progressShown[0].label, "正在整理布局……");

  const std::string after = saved();
  designer.ue_undo();
  EXPECT_EQ(saved(), before);
  designer.ue_redo();
  EXPECT_EQ(saved(), after);
}

TEST_F(Tidied, LeftToRightPutsEachBlockRightOfTheOneBefore) {
  designer.ue_tidy_layout(layout::Direction::LeftToRight);
  EXPECT_LE(box("r_1").right, box("r_2").left);
  EXPECT_LE(box("r_2").right, box("r_3").left);
}

TEST_F(Tidied, SeveralSelectedBlocksAreLaidOutAloneAndOneSelectedBlockLaysOutAll) {
  const engine::Box r3 = box("r_3"), r4 = box("r_4");
  for (const char* name : {"r_1", "r_2"}) designer.selection().highlight(designer.model(), name, true);
  designer.cb_19_clicked();
  EXPECT_LE(box("r_1").bottom, box("r_2").top);
  EXPECT_EQ(box("r_3"), r3);
  EXPECT_EQ(box("r_4"), r4);
  EXPECT_TRUE(designer.selection().highlighted(designer.model().node_named("r_1")))
      << "the selection stays";

  designer.ue_cancelselect();
  ASSERT_TRUE(select_as_a_click_does(designer, "r_4"));
  designer.cb_19_clicked();
  EXPECT_LE(box("r_2").bottom, box("r_3").top) << "one block selected: the whole drawing";
  EXPECT_EQ(canvas.HistorySteps(), 2u);
}

TEST_F(Tidied, ACancelLeavesTheDrawingAsItWas) {
  const std::string before = saved();
  ws.cancelProgress = true;
  designer.cb_19_clicked();
  ws.runPosted();
  EXPECT_EQ(saved(), before);
  EXPECT_FALSE(designer.modified());
  EXPECT_FALSE(canvas.CanUndo());
  EXPECT_EQ(ws.wholeDrawingShown, 0);
  EXPECT_TRUE(ws.messages.empty());
}

TEST_F(Tidied, TheNextConnectorKeepsTheStyleDrawnLastBeforeTheLayout) {
  // The layout redraws connectors drawn in other styles (r_2 -> r_3 bent once).
  designer.connectors().set_current_style(0);
  designer.cb_19_clicked();
  EXPECT_EQ(designer.connectors().current_style(), 0);
}

}  // namespace
}  // namespace flow::testing
