// Typing on the canvas, below the window: what a key typed edits with each selection, and the
// one step that writes a typed name, on the real engine through the designer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/designer_fixture.h"
#include "tests/support/stop_test.h"

namespace flow::testing {
namespace {

class Typing : public OpenedDesigner {
 protected:
  void SetUp() override {
    draw_blocks_and_a_connector(designer);
    clickOn("sizing_grid", 1500, 2300);
    ASSERT_TRUE(canvas.Modify("oval_1_text.tag='先审后批'").empty());
    designer.wf_set_modified(false);
  }

  void clickOn(const std::string& expected, int x, int y) {
    canvas.SetPointerPosition(x, y);
    const std::string at = designer.canvas().GetObjectAtPointer();
    require(at.substr(0, expected.size()) == expected, "the pointer is over '" + at + "'");
    designer.dw_drawing_clicked();
    ws.runPosted();
    designer.dw_drawing_lbuttonup();
    ws.runPosted();
  }

  // What typing edits now: the text object, or "" for nothing.
  std::string typedObject() const {
    const std::optional<TypingTarget> target = designer.wf_typing_target();
    return target ? target->object : std::string();
  }
};

TEST_F(Typing, AKeyTypesIntoTheNameOfTheOneBlockSelectedAndOnlyThen) {
  struct Case {
    const char* what;
    std::function<void()> select;
    const char* typed;  // the text object typed into; "" for none
  };
  const Case cases[] = {
      {"the ellipse's shape clicked", [this] { clickOn("oval_1", 540, 550); }, "oval_1_text"},
      {"the ellipse's caption clicked", [this] { clickOn("oval_1_text", 750, 550); }, "oval_1_text"},
      {"a text block clicked", [this] { clickOn("text_1", 850, 1450); }, "text_1"},
      {"a block just placed", [this] {
         designer.cb_8_clicked();
         ws.runPosted();
         clickOn("sizing_grid", 2500, 2000);
       }, "r_1_text"},
      {"the background clicked", [this] { clickOn("sizing_grid", 2500, 3000); }, ""},
      {"a connector clicked", [this] {
         const engine::Object& leg = *canvas.Find("line_1");
         clickOn("line_1", (leg.x1 + leg.x2) / 2, (leg.y1 + leg.y2) / 2);
       }, "line_1"},  // its condition
      {"a block with a tool armed", [this] {
         clickOn("oval_1", 540, 550);
         designer.cb_1_clicked();
         ws.runPosted();
       }, ""},
      {"the connector tool's start picked", [this] {
         designer.cb_2_clicked();
         ws.runPosted();
         clickOn("oval_1", 540, 550);
       }, ""},
      {"two blocks shown selected", [this] {
         clickOn("oval_1", 540, 550);
         designer.selection().highlight(designer.model(), "rr_1", true);
       }, ""},
      {"a block and a connector shown selected", [this] {
         clickOn("oval_1", 540, 550);
         designer.selection().highlight(designer.model(), "line_1", true);
       }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    designer.ue_escape();
    designer.ue_escape();
    c.select();
    EXPECT_EQ(typedObject(), c.typed);
  }
}

TEST_F(Typing, ATypedNameIsOneStepThatKeepsTheDescriptionAndUndoTakesItBack) {
  clickOn("oval_1", 540, 550);
  const std::optional<TypingTarget> target = designer.wf_typing_target();
  ASSERT_TRUE(target);
  EXPECT_EQ(target->text, "none");
  const std::size_t steps = canvas.HistorySteps();

  EXPECT_TRUE(designer.ue_commit_typing(*target, "部门经理\r审批"));
  EXPECT_EQ(describe("oval_1_text.text"), "部门经理\r审批");
  EXPECT_EQ(describe("oval_1_text.tag"), "先审后批");
  EXPECT_TRUE(designer.modified());
  EXPECT_EQ(canvas.HistorySteps(), steps + 1);
  EXPECT_EQ(designer.wf_undo_tip(), "撤销：编辑文字 oval_1");

  designer.ue_undo();
  EXPECT_EQ(describe("oval_1_text.text"), "none");
  EXPECT_EQ(describe("oval_1_text.tag"), "先审后批");
  designer.ue_redo();
  EXPECT_EQ(describe("oval_1_text.text"), "部门经理\r审批");
}

TEST_F(Typing, TheNameItHadOrABlockGoneWritesNothing) {
  clickOn("text_1", 850, 1450);
  const std::optional<TypingTarget> target = designer.wf_typing_target();
  ASSERT_TRUE(target);
  const std::size_t steps = canvas.HistorySteps();
  EXPECT_FALSE(designer.ue_commit_typing(*target, target->text));
  EXPECT_EQ(canvas.HistorySteps(), steps);
  EXPECT_FALSE(designer.modified());

  designer.ue_delete_object();
  ws.runPosted();
  ASSERT_FALSE(exists("text_1"));
  EXPECT_FALSE(designer.ue_commit_typing(*target, "归档"));
  EXPECT_FALSE(exists("text_1"));
}

}  // namespace
}  // namespace flow::testing
