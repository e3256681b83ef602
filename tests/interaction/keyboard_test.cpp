// The canvas from the keyboard: Esc gives up a tool or the selection, the arrow keys move the
// selected block with the follow-up of a drag, Shift+F2 opens the property dialog of the selected block.
#include <gtest/gtest.h>

#include <string>

#include "core/object_kinds.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/stop_test.h"

namespace flow::testing {
namespace {

class Keyboard : public OpenedDesigner {
 protected:
  void SetUp() override {
    draw_blocks_and_a_connector(designer);
    clickOn("sizing_grid", 1500, 2300);
    designer.wf_set_modified(false);
    ASSERT_EQ(describe("oval_1.x oval_1.y rr_1.x rr_1.y text_1.x text_1.y"),
              "500\n400\n1500\n400\n700\n1400");
  }

  // A click at (x, y) as the view raises it, and what it posted.
  void clickOn(const std::string& expected, int x, int y) {
    canvas.SetPointerPosition(x, y);
    const std::string at = designer.canvas().GetObjectAtPointer();
    require(at.substr(0, expected.size()) == expected, "the pointer is over '" + at + "'");
    designer.dw_drawing_clicked();
    ws.runPosted();
  }
  void select(const std::string& name) {
    const engine::Object* o = canvas.Find(name);
    require(o != nullptr, "no object " + name);
    if (o->type == engine::ObjectType::Line)
      clickOn(name, (o->x1 + o->x2) / 2, (o->y1 + o->y2) / 2);
    else if (kinds::is_shape(name))  // beside its caption, which covers the middle
      clickOn(name, o->x + o->width / 12, o->y + o->height / 2);
    else
      clickOn(name, o->x + o->width / 2, o->y + o->height / 2);
    require(designer.selected_object() == name, "selected '" + designer.selected_object() + "'");
    designer.wf_set_modified(false);
  }
  bool move(int dx, int dy) {
    const bool used = designer.ue_move_selected(dx, dy);
    ws.runPosted();
    return used;
  }
};

TEST_F(Keyboard, EscGivesUpAnArmedToolWithoutMarkingTheDrawing) {
  for (auto arm : {&w_flow_design::cb_1_clicked, &w_flow_design::cb_3_clicked,
                   &w_flow_design::cb_7_clicked, &w_flow_design::cb_11_clicked}) {
    (designer.*arm)();
    ws.runPosted();
    ASSERT_FALSE(designer.tool_state().empty());
    designer.wf_set_modified(false);

    designer.ue_escape();
    EXPECT_EQ(designer.tool_state(), "");
    EXPECT_EQ(canvas.Pointer(), "");
    EXPECT_FALSE(designer.modified());
  }
  // The next click on the background only clears the selection: nothing is created.
  const std::size_t objects = canvas.CreationOrder().size();
  clickOn("sizing_grid", 1500, 2300);
  EXPECT_EQ(canvas.CreationOrder().size(), objects);
}

TEST_F(Keyboard, EscForgetsAHalfPickedConnector) {
  designer.cb_2_clicked();
  ws.runPosted();
  clickOn("oval_1", 750, 550);
  ASSERT_EQ(designer.tools().start(), "oval_1");
  ASSERT_EQ(canvas.Pointer(), "join2.cur");

  designer.ue_escape();
  EXPECT_EQ(designer.tool_state(), "");
  EXPECT_EQ(designer.tools().start(), "");
  EXPECT_EQ(canvas.Pointer(), "");
  // Picking the end now selects the block and draws nothing.
  clickOn("rr_1", 1750, 500);
  EXPECT_EQ(canvas.Find("line_2"), nullptr);
}

TEST_F(Keyboard, EscWithNothingArmedDropsTheSelection) {
  select("rr_1");
  ASSERT_EQ(shownRed(), std::vector<std::string>{"rr_1_text"});
  ASSERT_TRUE(handleFrame());

  designer.ue_escape();
  EXPECT_EQ(designer.selected_object(), "");
  EXPECT_FALSE(anythingRed());
  EXPECT_EQ(describe("rr_1_text.color"), "0");
  EXPECT_FALSE(handleFrame());
  EXPECT_FALSE(designer.modified());
  designer.ue_escape();  // nothing left to drop
  EXPECT_EQ(designer.selected_object(), "");
}

TEST_F(Keyboard, ArrowMovesAShapeAndItsCaptionHandlesAndConnectorsFollow) {
  select("oval_1");
  const int line_start = number("line_1.x1");
  ASSERT_TRUE(move(100, 0));
  EXPECT_EQ(number("oval_1.x"), 600);
  EXPECT_EQ(number("oval_1.y"), 400);
  EXPECT_EQ(number("oval_1_text.x"), 600 + 83);
  EXPECT_EQ(handle(0).left, 600 - 20);
  EXPECT_EQ(number("line_1.x1"), line_start + 100);
  EXPECT_TRUE(designer.modified());  // a move is an edit to be saved

  ASSERT_TRUE(move(0, -4));
  EXPECT_EQ(number("oval_1.y"), 396);
  EXPECT_EQ(number("oval_1_text.y"), 396 + 50);
  EXPECT_EQ(designer.selected_object(), "oval_1");
}

TEST_F(Keyboard, ArrowOnACaptionMovesTheShapeUnderIt) {
  select("oval_1_text");
  ASSERT_TRUE(move(0, 100));
  EXPECT_EQ(number("oval_1_text.y"), 450 + 100);
  EXPECT_EQ(number("oval_1.y"), 500);
  EXPECT_EQ(number("oval_1.x"), 500);
}

TEST_F(Keyboard, ArrowMovesATextBlockAndStopsAtTheCanvasEdge) {
  select("text_1");
  ASSERT_TRUE(move(-500, 0));
  EXPECT_EQ(number("text_1.x"), 200);
  ASSERT_TRUE(move(-500, -2000));  // the edge holds, on both axes
  EXPECT_EQ(number("text_1.x"), 0);
  EXPECT_EQ(number("text_1.y"), 0);
  EXPECT_EQ(handle(0).left, -20);
}

TEST_F(Keyboard, ArrowsLeaveConnectorsTheBackgroundAndNothingSelectedAlone) {
  const std::string before = describe("line_1.x1 line_1.y1 oval_1.x rr_1.x text_1.x");
  select("line_1");
  EXPECT_FALSE(move(100, 0));
  clickOn("sizing_grid", 1500, 2300);
  designer.wf_set_modified(false);  // the click gave the connector its own colour back
  EXPECT_FALSE(move(100, 0));
  designer.selection().set_object("");
  EXPECT_FALSE(move(0, 100));
  designer.selection().set_object("oval_9");  // gone meanwhile
  EXPECT_FALSE(move(0, 100));
  EXPECT_EQ(describe("line_1.x1 line_1.y1 oval_1.x rr_1.x text_1.x"), before);
  EXPECT_FALSE(designer.modified());
}

TEST_F(Keyboard, EditSelectedOpensTheDialogOfTheBlockAndWritesItBack) {
  struct Case {
    const char* selected;
    const char* edited;  // the text object written to
  };
  const Case cases[] = {{"oval_1", "oval_1_text"}, {"oval_1_text", "oval_1_text"},
                        {"text_1", "text_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    select(c.selected);
    const std::size_t opened = ws.propertyShown.size();
    ws.propertyAnswers.push_back({true, std::string("审批 ") + c.selected, "说明"});
    EXPECT_EQ(designer.ue_edit_selected(), 1);
    EXPECT_EQ(ws.propertyShown.size(), opened + 1);
    EXPECT_EQ(describe(std::string(c.edited) + ".text"), std::string("审批 ") + c.selected);
    EXPECT_EQ(describe(std::string(c.edited) + ".tag"), "说明");
  }
}

TEST_F(Keyboard, EditSelectedWithAConnectorOrNothingSelectedOpensNothing) {
  select("line_1");
  EXPECT_EQ(designer.ue_edit_selected(), 0);
  clickOn("sizing_grid", 1500, 2300);
  EXPECT_EQ(designer.ue_edit_selected(), 0);
  EXPECT_TRUE(ws.propertyShown.empty());
}

}  // namespace
}  // namespace flow::testing
