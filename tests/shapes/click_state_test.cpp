// The canvas click: what each armed state does with a click on the background, on a block,
// on nothing and on a connector.

#include <gtest/gtest.h>

#include "tests/shapes/designer_fixture.h"

namespace flow::testing {
namespace {

// oval_1 at 400,500 500x300 (caption 483,550 333x200), rr_1 at 1400,500 500x200
// (caption 1483,533), connector 1 straight from oval_1 to rr_1.
class ClickScene : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    d.wf_create_oval_block(600, 600, 500, 300, "2");
    d.wf_create_rr_block(1600, 600, 500, 200, "2");
    std::string from = "oval_1", to = "rr_1";
    d.wf_draw_line(from, to, 0, 0, 0);
    ASSERT_EQ(describe("line_1.x1") + "," + describe("line_1.y1"), "900,650");
    ASSERT_EQ(describe("line_1.x2") + "," + describe("line_1.y2"), "1380,600");
    d.selection().clear_object();
    ASSERT_EQ(canvas.Modify("Canvas.Pointer=''"), "");
    d.wf_set_modified(false);
  }
};

struct Point {
  int x, y;
};
constexpr Point kBackground{1500, 2000};
constexpr Point kOvalShape{450, 650};     // inside the ellipse, left of its caption
constexpr Point kRrCaption{1650, 600};
constexpr Point kConnector{1140, 625};    // middle of line_1
constexpr Point kNothing{3700, 100};      // right of the background rectangle

struct ClickCase {
  const char* name;
  const char* state;
  const char* start;  // a start object already picked
  Point at;
  const char* state_after;
  const char* selected_after;
  const char* start_after;
  const char* pointer_after;
  const char* created;  // an object the click must create, or ""
  bool handles;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

const char* const kArmedPointer[] = {"", "text.cur", "join1.cur", "join2.cur"};

const char* pointerFor(const std::string& state, const std::string& start) {
  if (state.empty()) return kArmedPointer[0];
  if (state != "line_t") return kArmedPointer[1];
  return start.empty() ? kArmedPointer[2] : kArmedPointer[3];
}

const ClickCase kClickCases[] = {
    // idle
    {"IdleBackground", "", "", kBackground, "", "sizing_grid", "", "", "", false},
    {"IdleBlock", "", "", kOvalShape, "", "oval_1", "", "", "", true},
    {"IdleNothing", "", "", kNothing, "", "", "", "", "", false},
    {"IdleConnector", "", "", kConnector, "", "line_1", "", "", "", false},
    // a block tool
    {"OvalToolBackground", "oval_t", "", kBackground, "", "oval_2", "", "", "oval_2_text", true},
    {"RrToolBackground", "rr_t", "", kBackground, "", "rr_2", "", "", "rr_2_text", true},
    {"RToolBackground", "r_t", "", kBackground, "", "r_1", "", "", "r_1_text", true},
    {"TextToolBackground", "text_t", "", kBackground, "", "text_1", "", "", "text_1", true},
    {"PictureToolBackground", "p_t", "", kBackground, "", "p_1", "", "", "p_1_text", true},
    {"BlockToolBlock", "rr_t", "", kRrCaption, "", "rr_1_text", "", "", "", true},
    {"BlockToolNothing", "oval_t", "", kNothing, "", "", "", "", "", false},
    {"BlockToolConnector", "r_t", "", kConnector, "r_t", "line_1", "", "text.cur", "", false},
    // the connector tool, nothing picked yet
    {"LineToolBackground", "line_t", "", kBackground, "", "sizing_grid", "", "", "", false},
    {"LineToolCaptionIsStart", "line_t", "", kRrCaption, "line_t", "rr_1_text", "rr_1",
     "join2.cur", "", true},
    {"LineToolShapeIsStart", "line_t", "", kOvalShape, "line_t", "oval_1", "oval_1",
     "join2.cur", "", true},
    {"LineToolConnectorIsStart", "line_t", "", kConnector, "line_t", "line_1", "line_1",
     "join2.cur", "", false},
    // the connector tool with a start picked
    {"LineToolStartedBackground", "line_t", "rr_1", kBackground, "", "sizing_grid", "rr_1", "",
     "", false},
    {"LineToolStartedBlockIsEnd", "line_t", "rr_1", kOvalShape, "", "oval_1", "", "", "line_2j",
     true},
    {"LineToolStartedConnectorIsEnd", "line_t", "oval_1", kConnector, "", "line_1", "", "",
     "line_2j", false},
};

class ClickState : public ClickScene, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickState, FollowsTheStateTable) {
  const ClickCase& c = GetParam();
  arm(c.state);
  d.tools().start() = c.start;
  ASSERT_EQ(canvas.Modify(std::string("Canvas.Pointer='") + pointerFor(c.state, c.start) + "'"),
            "");
  ws.fileAnswers.push_back({1, ws.cwd + "/pic.bmp", "pic.bmp"});

  canvas.SetPointerPosition(c.at.x, c.at.y);
  d.dw_drawing_clicked();
  // The handles come by a posted call, after the click has returned.
  EXPECT_FALSE(handleFrame());
  ws.runPosted();

  EXPECT_EQ(d.tool_state(), c.state_after);
  EXPECT_EQ(d.selected_object(), c.selected_after);
  EXPECT_EQ(d.tools().start(), c.start_after);
  EXPECT_EQ(d.tools().end(), "");
  EXPECT_EQ(canvas.Pointer(), c.pointer_after);
  if (*c.created) {
    EXPECT_TRUE(exists(c.created)) << c.created;
  }
  EXPECT_EQ(handleFrame().has_value(), c.handles);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, ClickState, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Click = ClickScene;

TEST_F(Click, ABlockToolPlacesTheBlockCentredAndSnappedAtThePointer) {
  d.ue_create_oval();
  clickAt(kBackground.x, kBackground.y);
  // Sized like oval_1, 500 x 300: 1500 - 250 = 1250 -> 1300 ; 2000 - 150 = 1850 -> 1900
  EXPECT_EQ(number("oval_2.x"), 1300);
  EXPECT_EQ(number("oval_2.y"), 1900);
  EXPECT_EQ(number("oval_2.width"), 500);
  EXPECT_EQ(handle(0).left, 1280);
  EXPECT_EQ(handle(3).top, 2210);
}

TEST_F(Click, ScrollOffsetsAreAddedToThePointer) {
  canvas.SetScrollPosition(1000, 400);
  d.ue_create_oval();
  clickAt(kBackground.x - 1000, kBackground.y - 400);
  EXPECT_EQ(number("oval_2.x"), 1300);
  EXPECT_EQ(number("oval_2.y"), 1900);
}

TEST_F(Click, TheNextBlockTakesTheSizeOfTheLastOfItsKind) {
  setBox("oval_1", 400, 500, 600, 300);
  d.ue_create_oval();
  clickAt(kBackground.x, kBackground.y);
  // 1500 - 300 = 1200 ; 2000 - 150 = 1850 -> 1900
  EXPECT_EQ(number("oval_2.width"), 600);
  EXPECT_EQ(number("oval_2.height"), 300);
  EXPECT_EQ(number("oval_2.x"), 1200);

  // A text block sized like the last text block, which the user has made 400 x 200.
  d.wf_create_text_block(200, 2400, 300, 100, "2");
  setBox("text_1", 0, 2300, 400, 200);
  d.ue_create_text();
  clickAt(1000, 1200);
  EXPECT_EQ(number("text_2.width"), 400);
  EXPECT_EQ(number("text_2.height"), 200);
}

TEST_F(Click, SelectingMovesTheHighlightAndTheDrawingKeepsItsColours) {
  ASSERT_EQ(canvas.Modify("oval_1_text.color='8421504'"), "");
  clickAt(kOvalShape.x, kOvalShape.y);
  EXPECT_EQ(shownRed(), std::vector<std::string>{"oval_1_text"});
  EXPECT_EQ(describe("oval_1_text.color"), "8421504");
  clickAt(kOvalShape.x, kOvalShape.y);  // the same object again
  EXPECT_EQ(shownRed(), std::vector<std::string>{"oval_1_text"});
  EXPECT_EQ(describe("oval_1_text.color"), "8421504");

  clickAt(kConnector.x, kConnector.y);
  EXPECT_EQ(shownRed(), (std::vector<std::string>{"line_1", "line_1h", "line_1i", "line_1j"}));
  EXPECT_EQ(describe("oval_1_text.color"), "8421504");

  clickAt(kBackground.x, kBackground.y);
  EXPECT_FALSE(anythingRed());
  for (const char* s : {"line_1", "line_1h", "line_1i", "line_1j"}) {
    EXPECT_EQ(describe(std::string(s) + ".pen.color"), "0") << s;
  }
  EXPECT_EQ(d.selected_object(), "sizing_grid");
}

TEST_F(Click, AConnectorClickedWhileABlockToolIsArmedKeepsTheTool) {
  d.ue_create_rr();
  clickAt(kConnector.x, kConnector.y);
  EXPECT_EQ(d.tool_state(), "rr_t");
  clickAt(kBackground.x, kBackground.y);
  EXPECT_TRUE(exists("rr_2"));
  EXPECT_EQ(d.tool_state(), "");
  // The connector lost its highlight when the background was clicked.
  EXPECT_FALSE(anythingRed());
}

TEST_F(Click, TwoPicksDrawAConnectorFromShapeToShapeThroughTheirCaptions) {
  arm("line_t");
  clickAt(650, 650);  // oval_1's caption
  EXPECT_EQ(d.tools().start(), "oval_1");
  clickAt(kRrCaption.x, kRrCaption.y);
  EXPECT_EQ(describe("line_2.tag"), "oval_1|rr_1@0");
  EXPECT_EQ(describe("line_2j.tag"), "oval_1|rr_1@0");
  EXPECT_EQ(d.counters().connectors(), 2);
  ASSERT_TRUE(canvas.Find("rr_1_text") && canvas.Find("line_2"));
  EXPECT_GT(canvas.Find("rr_1_text")->stack_key, canvas.Find("line_2")->stack_key);
}

TEST_F(Click, GridLinesCountAsBackground) {
  d.set_grid_area(2000, 2400);
  d.ue_toggle_grid(1);
  // Grid lines lie behind everything; bring one forward so that the click really hits it.
  ASSERT_EQ(canvas.SetPosition("grid_line20", "", true), 1);  // y = 2000
  canvas.SetPointerPosition(1700, 2000);
  ASSERT_EQ(canvas.GetObjectAtPointer().substr(0, 11), "grid_line20");
  d.ue_create_r();
  clickAt(1700, 2000);
  EXPECT_TRUE(exists("r_1"));
  EXPECT_EQ(d.selected_object(), "r_1");
  EXPECT_TRUE(exists("grid_line20"));
}

TEST_F(Click, BackgroundWithNothingArmedDoesNotMarkTheDrawingModified) {
  clickAt(kBackground.x, kBackground.y);
  EXPECT_FALSE(d.modified());
  clickAt(kNothing.x, kNothing.y);
  EXPECT_FALSE(d.modified());  // the pointer reset changes the view, not the drawing
}

}  // namespace
}  // namespace flow::testing
