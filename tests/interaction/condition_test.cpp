// The condition a connector carries, its label: set from the line menu's 设置条件..., by a
// double click on the connector or on its label, and from the keyboard; each change one step
// that undo takes back; kept when the line menu draws the connector in another style; read
// by the model and the flow drawing the check and the export reason about.

#include <gtest/gtest.h>

#include <string>

#include "core/connector_label.h"
#include "flowdata/extraction.h"
#include "flowdata/flow_drawing.h"
#include "tests/interaction/interaction_fixture.h"

namespace flow::testing {
namespace {

class Condition : public InteractionTest {
 protected:
  Condition() {
    addShape("diamond", "dec_1", 100, 100, 500, 300);
    addShape("rectangle", "r_2", 1600, 1200, 517, 244);
    std::string start = "dec_1", end = "r_2";
    designer.wf_draw_line(start, end, 0, 1, 0);  // line_1, bent once
  }

  std::string label(int connector = 1) const {
    const engine::Object* first = canvas.Find("line_" + std::to_string(connector));
    return first ? first->look().label.str() : "(no connector " + std::to_string(connector) + ")";
  }
  void pointAtMiddleOf(const std::string& segment) {
    const engine::Object& line = object(segment);
    pointAt((line.x1 + line.x2) / 2, (line.y1 + line.y2) / 2);
  }
  // Right-clicks the segment and picks 设置条件..., answering the dialog with `answer`
  // (none: cancelled).
  void setFromTheMenu(const std::string& segment, std::optional<std::string> answer) {
    pointAtMiddleOf(segment);
    ws.menuAnswers.push_back("m_condition");
    ws.conditionAnswers.push_back(std::move(answer));
    designer.dw_drawing_rbuttondown();
  }
};

TEST_F(Condition, TheLineMenuSetsItAsOneStepThatUndoAndRedoTakeBackAndBring) {
  setFromTheMenu("line_1a", "同意");
  ASSERT_EQ(ws.conditionShown, (std::vector<std::string>{""}));
  EXPECT_EQ(label(), "同意");
  EXPECT_EQ(designer.model().edge(EdgeId{1})->label, "同意");
  EXPECT_EQ(canvas.UndoLabel().rfind("设置条件 ", 0), 0u) << canvas.UndoLabel();
  EXPECT_TRUE(designer.modified());
  // Opened again, the dialog shows what the connector says; a new text replaces it.
  setFromTheMenu("line_1", "不同意 it's ~ \"q\"");
  EXPECT_EQ(ws.conditionShown.back(), "同意");
  EXPECT_EQ(label(), "不同意 it's ~ \"q\"");
  designer.ue_undo();
  EXPECT_EQ(label(), "同意");
  designer.ue_undo();
  EXPECT_EQ(label(), "");
  designer.ue_redo();
  EXPECT_EQ(label(), "同意");
}

TEST_F(Condition, CancelledOrUnchangedItMakesNoStep) {
  const std::string before = canvas.UndoLabel();
  setFromTheMenu("line_1", "同意");
  const std::string step = canvas.UndoLabel();
  designer.wf_set_modified(false);
  setFromTheMenu("line_1", std::nullopt);
  setFromTheMenu("line_1h", "同意");
  EXPECT_EQ(label(), "同意");
  EXPECT_FALSE(designer.modified());
  designer.ue_undo();
  EXPECT_EQ(label(), "") << "the one step there was, " << step;
  EXPECT_EQ(canvas.UndoLabel(), before);
}

TEST_F(Condition, ADoubleClickOnTheConnectorOrItsLabelOrF2OnItOpensTheCondition) {
  pointAtMiddleOf("line_1");
  ws.conditionAnswers.push_back("同意");
  designer.dw_drawing_doubleclicked();
  designer.dw_drawing_lbuttonup();
  ws.runPosted();
  ASSERT_EQ(label(), "同意");
  EXPECT_TRUE(ws.propertyShown.empty()) << "a connector has no name and description to edit";

  // The label's ground reaches past the line: a double click there is on the connector too.
  const std::optional<LabelPlace> place = label_place(canvas, object("line_1"));
  ASSERT_TRUE(place);
  pointAt(static_cast<int>(place->ground.left) + 2, static_cast<int>(place->ground.top) + 2);
  ASSERT_NE(canvas.GetObjectAtPointer().rfind("line_1", 0), 0u) << "the corner of the ground is off the line";
  ws.conditionAnswers.push_back("通过");
  designer.dw_drawing_doubleclicked();
  EXPECT_EQ(label(), "通过");

  designer.selection().set_object("line_1h");
  ws.conditionAnswers.push_back("驳回");
  designer.ue_edit_selected();
  EXPECT_EQ(label(), "驳回");
  EXPECT_EQ(ws.conditionShown, (std::vector<std::string>{"", "同意", "通过"}));
}

TEST_F(Condition, ItStaysWithTheConnectorDrawnInAnotherStyleAndGoesWithADeletedOne) {
  setFromTheMenu("line_1", "同意");
  pointAtMiddleOf("line_1");
  ws.menuAnswers.push_back("m_bend2");
  designer.dw_drawing_rbuttondown();
  ASSERT_EQ(canvas.Find("line_1"), nullptr);
  EXPECT_EQ(label(2), "同意");
  EXPECT_NE(canvas.Find("line_2b"), nullptr) << "drawn bent twice";
  designer.ue_undo();
  EXPECT_EQ(label(1), "同意");
  EXPECT_EQ(canvas.Find("line_2"), nullptr);

  designer.selection().set_object("line_1");
  designer.ue_delete_object();
  EXPECT_EQ(canvas.Find("line_1"), nullptr);
  designer.ue_undo();
  EXPECT_EQ(label(1), "同意");
}

TEST_F(Condition, TheFlowDrawingReadsEachConnectorsCondition) {
  std::string start = "r_2", end = "dec_1";
  designer.wf_draw_line(start, end, 0, 0, 0);  // line_2, no condition
  setFromTheMenu("line_1", "同意");
  std::unique_ptr<engine::RowSet> table;
  ASSERT_EQ(flow_data_store(designer.model(), table, 1000), FlowDataResult::Complete);
  const FlowDrawing drawing = read_flow_drawing(designer.model(), *table);
  ASSERT_EQ(drawing.connectors.size(), 2u);
  EXPECT_EQ(drawing.connectors[0].label, "同意");
  EXPECT_EQ(drawing.connectors[1].label, "");
  EXPECT_TRUE(drawing.find("dec_1")->is_decision());
}

}  // namespace
}  // namespace flow::testing
