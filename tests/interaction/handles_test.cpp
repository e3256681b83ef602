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

  void pointAtHandle(const std::string& handle) {
    const engine::Object& o = object(handle);
    pointAt(o.x + 6, o.y + 6);
  }
};

TEST_F(OnAHandle, ClickKeepsTheBlockSelectedAndFramed) {
  ASSERT_EQ(designer.is_selected_object, "oval_1");
  ASSERT_TRUE(exists("resize_rb"));
  for (const char* handle : {"resize_lt", "resize_rt", "resize_lb", "resize_rb"}) {
    pointAtHandle(handle);
    ASSERT_EQ(canvas.GetObjectAtPointer(), std::string(handle) + "\t1");
    designer.dw_drawing_clicked();
    ws.runPosted();
    EXPECT_EQ(designer.is_selected_object, "oval_1") << handle;
    EXPECT_EQ(object("oval_1_text").look().color, 255) << handle;
    EXPECT_EQ(object(handle).look().color, 0) << handle;
    EXPECT_EQ(object("resize_lt").x, 380) << "the handles still frame the block";
    EXPECT_EQ(object("resize_rb").y, 400 + 300 + 10);
  }
  // Deselecting gives the caption its own colour back.
  pointAt(2000, 2000);
  designer.dw_drawing_clicked();
  EXPECT_EQ(object("oval_1_text").look().color, 0);
}

TEST_F(OnAHandle, DoubleClickEditsTheBlock) {
  pointAtHandle("resize_rt");
  ws.propertyAnswers.push_back({true, "审批", ""});
  designer.dw_drawing_doubleclicked();
  EXPECT_EQ(object("oval_1_text").text, "审批");
  EXPECT_EQ(object("resize_rt").text, "");
}

TEST_F(OnAHandle, RightClickOpensTheBlocksMenu) {
  pointAtHandle("resize_lb");
  ws.menuAnswers.push_back("m_tm");
  designer.dw_drawing_rbuttondown();
  ASSERT_EQ(ws.popups.size(), 1u);
  EXPECT_EQ(object("oval_1_text").look().background_color, engine::kTransparent);
  EXPECT_EQ(object("oval_1").look().brush_color, engine::kTransparent);
  EXPECT_EQ(object("resize_lb").look().background_color, 0);
}

}  // namespace
}  // namespace flow::testing
