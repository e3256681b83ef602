// The selection handles only mark the selected block: a click, a double click or a right
// click on one is about that block, never about the handle.
#include <string>

#include "tests/interaction/interaction_fixture.h"

namespace flow::testing {
namespace {

class OnAHandle : public InteractionTest {
 protected:
  // An ellipse oval_1, selected by a click on its body, with its handles drawn.
  OnAHandle() {
    addShape("ellipse", "oval_1", 400, 400, 600, 300);
    pointAt(450, 550);
    designer.dw_drawing_clicked();
    ws.runPosted();
  }

  // The middle of handle `i` as the view paints it.
  void pointAtHandle(int i) {
    const engine::Box square = handle(i);
    pointAt(static_cast<int>(square.left) + 6, static_cast<int>(square.top) + 6);
  }
};

TEST_F(OnAHandle, ClickKeepsTheBlockSelectedAndFramed) {
  ASSERT_EQ(designer.selected_object(), "oval_1");
  ASSERT_TRUE(handleFrame());
  for (int i = 0; i < 4; ++i) {
    pointAtHandle(i);
    // The drawing holds no handle: what the canvas hits there is the background.
    ASSERT_EQ(canvas.GetObjectAtPointer(), "sizing_grid\t1") << i;
    designer.dw_drawing_clicked();
    ws.runPosted();
    EXPECT_EQ(designer.selected_object(), "oval_1") << i;
    EXPECT_EQ(shownRed(), std::vector<std::string>{"oval_1_text"}) << i;
    EXPECT_EQ(handle(0).left, 380) << "the handles still frame the block";
    EXPECT_EQ(handle(3).top, 400 + 300 + 10);
  }
  // Deselecting takes the highlight away.
  pointAt(2000, 2000);
  designer.dw_drawing_clicked();
  EXPECT_FALSE(anythingRed());
  EXPECT_EQ(object("oval_1_text").look().color, 0);
}

TEST_F(OnAHandle, DoubleClickEditsTheBlock) {
  pointAtHandle(1);
  ws.propertyAnswers.push_back({true, "审批", ""});
  designer.dw_drawing_doubleclicked();
  EXPECT_EQ(object("oval_1_text").text, "审批");
  EXPECT_TRUE(handleFrame()) << "the handles still frame the block";
}

TEST_F(OnAHandle, RightClickOpensTheBlocksMenu) {
  pointAtHandle(2);
  ws.menuAnswers.push_back("m_tm");
  designer.dw_drawing_rbuttondown();
  ASSERT_EQ(ws.popups.size(), 1u);
  EXPECT_EQ(object("oval_1_text").look().background_color, engine::kTransparent);
  EXPECT_EQ(object("oval_1").look().brush_color, engine::kTransparent);
  EXPECT_TRUE(handleFrame()) << "the handles still frame the block";
}

}  // namespace
}  // namespace flow::testing
