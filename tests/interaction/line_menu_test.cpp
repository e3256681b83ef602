#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/interaction/interaction_fixture.h"
#include "tests/support/stop_test.h"

namespace flow::testing {
namespace {

using Names = std::vector<std::string>;

// Two blocks far apart, joined by connector 1 in the style the test asks for.
class LineMenu : public InteractionTest {
 protected:
  LineMenu() {
    addShape("ellipse", "oval_1", 100, 100, 530, 270);
    addShape("rectangle", "r_2", 1600, 1200, 517, 244);
  }

  void drawConnector(int style) {
    std::string start = "oval_1", end = "r_2";
    designer.wf_draw_line(start, end, 0, style, 0);
  }
  // A fresh drawing of the same two blocks and connector 1 in `style`, for a case of a table.
  void drawAgain(int style) {
    canvas.SetDataObject("d_flow_design_draw");
    designer.open();
    designer.counters().connectors() = 0;
    addShape("ellipse", "oval_1", 100, 100, 530, 270);
    addShape("rectangle", "r_2", 1600, 1200, 517, 244);
    drawConnector(style);
  }

  // Right-clicks the middle of a segment and picks `item` (empty: dismisses the popup).
  void pick(const std::string& segment, const std::string& item) {
    const engine::Object& line = object(segment);
    pointAt((line.x1 + line.x2) / 2, (line.y1 + line.y2) / 2);
    const std::string at = canvas.GetObjectAtPointer();
    require(at == segment + "\t1", "the pointer is over '" + at + "', not " + segment);
    if (!item.empty()) ws.menuAnswers.push_back(item);
    designer.dw_drawing_rbuttondown();
  }

  // The line objects of the canvas, in creation order.
  Names lines() {
    Names names;
    for (const engine::Object* o : canvas.CreationOrder()) {
      if (o->type == engine::ObjectType::Line) names.push_back(o->name);
    }
    return names;
  }

  Names checkedItems() {
    Names names;
    for (const auto& item : ws.popups.back().items) {
      if (item.checked) names.push_back(item.name);
    }
    return names;
  }
};

TEST_F(LineMenu, ChecksTheConnectorsLineStyleAndPenStyle) {
  struct Case {
    int style;
    const char* pen;  // pen style given to the right-clicked segment
    Names checked;
  };
  const Case cases[] = {
      {0, "0", {"m_bend0", "m_solid"}},
      {1, "1", {"m_bend1", "m_dashed"}},
      {2, "2", {"m_bend2"}},
  };
  for (const auto& c : cases) {
    drawAgain(c.style);
    designer.connectors().set_current_style(7);
    ASSERT_EQ(canvas.Modify(std::string("line_1.pen.style=") + c.pen), "");
    pick("line_1", "");
    EXPECT_EQ(ws.popups.back().name, "m_linestyles");
    EXPECT_EQ(checkedItems(), c.checked) << "style " << c.style;
    EXPECT_EQ(designer.connectors().current_style(), c.style);
  }
}

TEST_F(LineMenu, ALineStyleRedrawsTheConnectorUnderTheNextNumber) {
  struct Case {
    int style;
    const char* segment;  // the segment right-clicked
    const char* item;
    Names after;
    const char* tag;
  };
  const Case cases[] = {
      {1, "line_1a", "m_bend0", {"line_2", "line_2h", "line_2i", "line_2j"}, "oval_1|r_2@0"},
      {0, "line_1", "m_bend1", {"line_2", "line_2a", "line_2h", "line_2i", "line_2j"}, "oval_1|r_2@1"},
      {0, "line_1", "m_bend2",
       {"line_2", "line_2a", "line_2b", "line_2h", "line_2i", "line_2j"}, "oval_1|r_2@2"},
  };
  for (const auto& c : cases) {
    drawAgain(c.style);
    designer.selection().set_object("line_1");
    pick(c.segment, c.item);
    EXPECT_EQ(lines(), c.after) << c.item;
    for (const auto& name : lines()) EXPECT_EQ(object(name).tag, c.tag) << name;
    EXPECT_EQ(designer.counters().connectors(), 2);
    EXPECT_EQ(designer.selected_object(), "");
  }
}

TEST_F(LineMenu, ARedrawnConnectorKeepsItsPenStyle) {
  drawConnector(0);
  pick("line_1", "m_dashed");
  pick("line_1", "m_bend1");
  EXPECT_EQ(object("line_2").look().pen_style, 2);
  EXPECT_EQ(object("line_2a").look().pen_style, 2);
}

TEST_F(LineMenu, ARedrawFromTheArrowHeadKeepsThePenStyleOfTheLegs) {
  drawConnector(0);
  pick("line_1", "m_dashed");  // the legs only: the arrow head keeps pen style 0
  pick("line_1i", "");
  EXPECT_EQ(checkedItems(), (Names{"m_bend0"}));  // dotted: neither pen item is checked
  pick("line_1i", "m_bend1");
  EXPECT_EQ(object("line_2").look().pen_style, 2);
  EXPECT_EQ(object("line_2a").look().pen_style, 2);
}

// A connector drawn anew in another line style looks as it did but for its route: every
// segment keeps its colour and width, the legs their pen style, and the arrow head stays
// whole (solid) under dashed legs. Undo brings the old connector back as it was.
TEST_F(LineMenu, ARebuiltConnectorKeepsItsLookWithAWholeArrowHead) {
  struct Case {
    int style;            // of the connector right-clicked
    const char* segment;  // where the menu is opened
    const char* item;
    bool dashed;
    std::size_t segments;  // of the connector drawn anew
  };
  const Case cases[] = {
      {2, "line_1a", "m_bend0", true, 4},
      {0, "line_1i", "m_bend2", true, 6},
      {1, "line_1", "m_bend1", false, 5},
  };
  const Names arrow_head = {"line_2h", "line_2i", "line_2j"};
  constexpr std::int64_t kBlue = 16711680;
  for (const Case& c : cases) {
    drawAgain(c.style);
    if (c.dashed) pick("line_1", "m_dashed");
    ws.colorAnswers.push_back(kBlue);
    pick("line_1", "m_lc");
    for (const std::string& name : lines())  // a width another program saved
      ASSERT_EQ(canvas.Modify(name + ".pen.width=3"), "") << name;
    const Names before = lines();

    pick(c.segment, c.item);
    const Names after = lines();
    ASSERT_EQ(after.size(), c.segments) << c.item;
    for (const std::string& name : after) {
      const bool head = std::find(arrow_head.begin(), arrow_head.end(), name) != arrow_head.end();
      EXPECT_EQ(object(name).look().pen_color, kBlue) << c.item << " " << name;
      EXPECT_EQ(object(name).look().pen_width, 3) << c.item << " " << name;
      EXPECT_EQ(object(name).look().pen_style, c.dashed && !head ? 2 : 0) << c.item << " " << name;
    }
    designer.ue_undo();
    EXPECT_EQ(lines(), before) << c.item;
    for (const std::string& name : lines()) EXPECT_EQ(object(name).look().pen_color, kBlue) << name;
  }
}

TEST_F(LineMenu, DottedAndSolidChangeTheLegsOnlyAndMarkTheDrawing) {
  drawConnector(2);
  designer.wf_set_modified(false);
  canvas.SetRecording(true);
  pick("line_1a", "m_dashed");
  EXPECT_EQ(takeRecorded(), (Names{"line_1.pen.style = '2'", "line_1a.pen.style = '2'",
                                   "line_1b.pen.style = '2'"}));
  for (const char* leg : {"line_1", "line_1a", "line_1b"}) EXPECT_EQ(object(leg).look().pen_style, 2);
  for (const char* head : {"line_1h", "line_1i", "line_1j"}) EXPECT_EQ(object(head).look().pen_style, 0);
  // A dotted line set just before closing must not be lost without the save question.
  EXPECT_TRUE(designer.modified());
  designer.wf_set_modified(false);

  pick("line_1", "m_solid");  // the dotted style checks neither item
  EXPECT_EQ(checkedItems(), (Names{"m_bend2"}));
  for (const char* leg : {"line_1", "line_1a", "line_1b"}) EXPECT_EQ(object(leg).look().pen_style, 0);
  EXPECT_TRUE(designer.modified());
  pick("line_1", "");
  EXPECT_EQ(checkedItems(), (Names{"m_bend2", "m_solid"}));
}

// Drawings saved after a rebuild of earlier versions hold a dashed arrow head: 实线 makes the
// whole connector solid.
TEST_F(LineMenu, SolidAlsoMendsAnArrowHeadSavedDashed) {
  drawConnector(1);
  for (const std::string& name : lines()) ASSERT_EQ(canvas.Modify(name + ".pen.style=2"), "") << name;
  designer.wf_set_modified(false);
  pick("line_1i", "m_solid");
  for (const std::string& name : lines()) EXPECT_EQ(object(name).look().pen_style, 0) << name;
  EXPECT_TRUE(designer.modified());
}

TEST_F(LineMenu, ColourGoesOnEverySegmentUnlessTheDialogIsCancelled) {
  drawConnector(1);
  designer.wf_select_object("line_1", true);  // selected, shown red
  designer.selection().set_object("line_1");
  ws.colorAnswers.push_back(std::nullopt);
  pick("line_1", "m_lc");
  for (const auto& name : lines()) EXPECT_EQ(object(name).look().pen_color, 0) << name;

  ws.colorAnswers.push_back(16711680);
  pick("line_1a", "m_lc");
  EXPECT_EQ(lines(), (Names{"line_1", "line_1a", "line_1h", "line_1i", "line_1j"}));
  for (const auto& name : lines()) EXPECT_EQ(object(name).look().pen_color, 16711680) << name;
  EXPECT_EQ(ws.colorShown.back().initial, 0);
  EXPECT_EQ(shownRed(), lines()) << "still selected";
  designer.ue_cancelselect();
  for (const auto& name : lines()) EXPECT_EQ(object(name).look().pen_color, 16711680) << name << " keeps its new colour";
}

TEST_F(LineMenu, AColourForAConnectorNotSelectedLeavesTheSelectedOnesOwnColour) {
  drawConnector(0);
  addShape("rectangle", "r_3", 100, 1200, 517, 244);
  std::string start = "r_3", end = "r_2";
  designer.wf_draw_line(start, end, 0, 0, 0);  // connector 2
  const engine::Object& leg = object("line_2");
  pointAt((leg.x1 + leg.x2) / 2, (leg.y1 + leg.y2) / 2);
  designer.dw_drawing_clicked();  // connector 2 selected, shown red
  ASSERT_EQ(shownRed(), (Names{"line_2", "line_2h", "line_2i", "line_2j"}));
  ws.colorAnswers.push_back(16711680);
  pick("line_1", "m_lc");
  EXPECT_EQ(object("line_1").look().pen_color, 16711680);
  pointAt(2500, 2500);
  designer.dw_drawing_clicked();
  EXPECT_FALSE(anythingRed());
  for (const char* segment : {"line_2", "line_2h", "line_2i", "line_2j"})
    EXPECT_EQ(object(segment).look().pen_color, 0) << segment << " keeps its own colour";
}

TEST_F(LineMenu, ALineStyleForgetsTheSelectionGivingItsColourAndHandlesBack) {
  drawConnector(0);
  pointAt(150, 235);  // on the ellipse, left of its caption
  designer.dw_drawing_clicked();
  ws.runPosted();
  ASSERT_EQ(designer.selected_object(), "oval_1");
  ASSERT_EQ(shownRed(), (Names{"oval_1_text"}));
  pick("line_1", "m_bend1");
  EXPECT_EQ(designer.selected_object(), "");
  EXPECT_FALSE(anythingRed());
  EXPECT_EQ(object("oval_1_text").look().color, 0);
  EXPECT_FALSE(handleFrame());
}

TEST_F(LineMenu, DismissingThePopupChangesNothing) {
  drawConnector(1);
  designer.wf_set_modified(false);
  canvas.SetRecording(true);
  pick("line_1", "");
  EXPECT_TRUE(takeRecorded().empty());
  EXPECT_EQ(lines().size(), 5u);
  EXPECT_FALSE(designer.modified());
}

TEST_F(LineMenu, AGridLineIsNoConnectorAndGetsNoMenu) {
  ASSERT_EQ(canvas.Modify("create line(band=detail x1='0' y1='900' x2='3500' y2='900'"
                          " name=grid_line1 pen.width='1')"),
            "");
  pointAt(1000, 900);
  ASSERT_EQ(canvas.GetObjectAtPointer(), "grid_line1\t1");
  ws.menuAnswers.push_back("m_bend0");
  designer.dw_drawing_rbuttondown();
  EXPECT_TRUE(ws.popups.empty());
  EXPECT_TRUE(lines() == Names{"grid_line1"});
  EXPECT_EQ(designer.counters().connectors(), 0);
}

}  // namespace
}  // namespace flow::testing
