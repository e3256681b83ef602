// Selection highlight, resize handles and dropping the selection: view state, which the view
// paints and the drawing never holds.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/shapes/designer_fixture.h"

namespace flow::testing {
namespace {

class SelectionTest : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    d.wf_create_oval_block(600, 600, 500, 300, "2");  // oval_1 at 400,500 500x300
    d.wf_create_rr_block(1600, 600, 500, 200, "2");   // rr_1 at 1400,500 500x200
    d.wf_create_text_block(600, 1500, 300, 100, "2"); // text_1 at 500,1500
    d.selection().clear_object();
  }

  // Every segment name of connector n with the given line style.
  static std::vector<std::string> segments(int n, int style) {
    const char* suffixes[] = {"", "a", "b"};
    std::vector<std::string> names;
    for (int s = 0; s <= style; ++s) names.push_back("line_" + std::to_string(n) + suffixes[s]);
    for (const char* s : {"h", "i", "j"}) names.push_back("line_" + std::to_string(n) + s);
    std::sort(names.begin(), names.end());
    return names;
  }

  void drawConnector(std::string from, std::string to, int style) {
    d.wf_draw_line(from, to, 0, style, 0);
  }

  // The marks the canvas keeps where the handles are.
  int handleMarks() const {
    int marks = 0;
    for (const auto* object : canvas.CreationOrder())
      if (object->name.rfind("resize_", 0) == 0) ++marks;
    return marks;
  }
};

TEST_F(SelectionTest, AShapeIsHighlightedThroughItsCaptionWhetherShapeOrCaptionIsNamed) {
  for (const std::string object : {"oval_1", "oval_1_text"}) {
    SCOPED_TRACE(object);
    d.placing().last_block(NodeKind::Ellipse).clear();
    const auto sent = recordDuring([&] { d.wf_select_object(object, true); });
    EXPECT_TRUE(sent.empty()) << "the highlight is the view's: nothing goes to the canvas";
    EXPECT_EQ(shownRed(), std::vector<std::string>{"oval_1_text"});
    EXPECT_EQ(describe("oval_1_text.color"), "0") << "the caption keeps its own colour";
    EXPECT_EQ(describe("oval_1.brush.color"), "32768");
    EXPECT_EQ(d.placing().last_block(NodeKind::Ellipse), "oval_1");
    d.wf_select_object(object, false);
    EXPECT_FALSE(anythingRed());
  }
}

TEST_F(SelectionTest, SwitchingOffTakesTheHighlightAwayAndTheCaptionKeepsItsColour) {
  ASSERT_EQ(canvas.Modify("rr_1_text.color='8421504'"), "");
  d.wf_select_object("rr_1", true);
  EXPECT_EQ(shownRed(), std::vector<std::string>{"rr_1_text"});
  EXPECT_EQ(d.placing().last_block(NodeKind::RoundRectangle), "rr_1");
  const auto sent = recordDuring([&] { d.wf_select_object("rr_1", false); });
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(anythingRed());
  EXPECT_EQ(describe("rr_1_text.color"), "8421504");
}

TEST_F(SelectionTest, ATextBlockIsHighlightedItselfAndBecomesTheLastTextBlock) {
  d.placing().last_block(NodeKind::Text).clear();
  d.wf_select_object("text_1", true);
  EXPECT_EQ(shownRed(), std::vector<std::string>{"text_1"});
  EXPECT_EQ(describe("text_1.color"), "0");
  EXPECT_EQ(d.placing().last_block(NodeKind::Text), "text_1");
}

TEST_F(SelectionTest, AConnectorIsHighlightedOnEverySegmentWhicheverIsNamed) {
  d.counters().connectors() = 2;
  drawConnector("oval_1", "rr_1", 0);  // connector 3
  const auto sent = recordDuring([&] { d.wf_select_object("line_3i", true); });
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shownRed(), segments(3, 0));

  drawConnector("rr_1", "text_1", 2);  // connector 4, six segments
  for (const std::string& clicked : segments(4, 2)) {
    SCOPED_TRACE(clicked);
    d.wf_select_object(clicked, true);
    std::vector<std::string> both = segments(3, 0);
    for (const std::string& segment : segments(4, 2)) both.push_back(segment);
    std::sort(both.begin(), both.end());
    EXPECT_EQ(shownRed(), both);
    d.wf_select_object(clicked, false);
    // Connector 3 was never touched by the selection of connector 4.
    EXPECT_EQ(shownRed(), segments(3, 0));
    for (const std::string& segment : segments(4, 2))
      EXPECT_EQ(describe(segment + ".pen.color"), "0") << segment;
  }
}

TEST_F(SelectionTest, AConnectorWithADamagedStyleInItsTagIsHighlightedOnItsSegmentsOnly) {
  d.counters().connectors() = 2;
  drawConnector("oval_1", "rr_1", 0);  // connector 3
  for (const char* segment : {"line_3", "line_3h", "line_3i", "line_3j"})
    ASSERT_EQ(canvas.Modify(std::string(segment) + ".tag='oval_1|rr_1@2147483647'"), "");
  d.wf_select_object("line_3", true);
  EXPECT_EQ(shownRed(), segments(3, 0));
}

TEST_F(SelectionTest, HandlesFrameTheBoxOutsideItsCorners) {
  setBox("oval_1", 100, 200, 500, 300);
  const std::size_t steps = canvas.HistorySteps();
  const auto sent = recordDuring([&] { d.wf_create_resizeborder("oval_1"); });
  ASSERT_TRUE(handleFrame());
  EXPECT_EQ(*handleFrame(), (engine::Box{100, 200, 600, 500}));
  const std::vector<engine::Box> handles = handle_boxes(*handleFrame());
  const engine::Box expected[] = {{80, 180, 92, 192}, {610, 180, 622, 192},
                                  {80, 510, 92, 522}, {610, 510, 622, 522}};
  ASSERT_EQ(handles.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(handles[i], expected[i]) << i;

  // The canvas keeps an invisible mark where each handle is, as a view mark.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], "Destroy resize_lt");
  EXPECT_EQ(sent[3], "Destroy resize_rb");
  const std::string tail =
      "' height='12' width='12' text='' color='0' alignment='0' border='0' "
      "height.autosize=no  moveable=0 resizeable=0 font.face='Arial' font.height='-12' "
      "font.weight='400' font.family='2' font.pitch='2' font.charset='0' background.mode='2' "
      "background.color='0') ";
  EXPECT_EQ(sent[4],
            "Create text(band=Detail name=resize_lt visible='0' color='0' x='80' y='180" + tail +
                "Create text(band=Detail name=resize_rt visible='0' color='0' x='610' y='180" +
                tail + "Create text(band=Detail name=resize_lb visible='0' color='0' x='80' y='510" +
                tail + "Create text(band=Detail name=resize_rb visible='0' color='0' x='610' y='510" +
                tail);
  for (const char* name : {"resize_lt", "resize_rt", "resize_lb", "resize_rb"}) {
    ASSERT_TRUE(exists(name)) << name;
    EXPECT_FALSE(canvas.IsPainted(*canvas.Find(name))) << name << " is never painted or hit";
  }
  EXPECT_EQ(canvas.HistorySteps(), steps) << "the marks are no step of the drawing";
}

TEST_F(SelectionTest, HandlesOfACaptionFrameItsShapeAndOnlyOneSetExists) {
  setBox("oval_1", 100, 200, 500, 300);
  d.wf_create_resizeborder("text_1");
  d.wf_create_resizeborder("oval_1_text");
  ASSERT_TRUE(handleFrame());
  EXPECT_EQ(*handleFrame(), (engine::Box{100, 200, 600, 500}));
  EXPECT_EQ(handleMarks(), 4);
}

TEST_F(SelectionTest, NothingAConnectorOrTheBackgroundOnlyRemoveTheHandles) {
  d.counters().connectors() = 0;
  drawConnector("oval_1", "rr_1", 0);
  for (const std::string object : {"", "line_1", "line_1h", "sizing_grid", "grid_line"}) {
    SCOPED_TRACE(object);
    d.wf_create_resizeborder("rr_1");
    ASSERT_TRUE(handleFrame());
    const auto sent = recordDuring([&] { d.wf_create_resizeborder(object); });
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_FALSE(handleFrame());
    EXPECT_EQ(handleMarks(), 0);
  }
}

TEST_F(SelectionTest, CancelSelectTakesTheHighlightAndTheHandlesAway) {
  // Selected by a click, as a person would.
  clickAt(650, 650);
  ASSERT_EQ(d.selected_object(), "oval_1_text");
  ASSERT_EQ(shownRed(), std::vector<std::string>{"oval_1_text"});
  ASSERT_TRUE(handleFrame());
  d.ue_cancelselect();
  EXPECT_FALSE(anythingRed());
  EXPECT_EQ(describe("oval_1_text.color"), "0");
  EXPECT_EQ(d.selected_object(), "");
  EXPECT_FALSE(handleFrame());
  EXPECT_EQ(handleMarks(), 0);
}

TEST_F(SelectionTest, CancelSelectWithNothingSelectedChangesNothing) {
  const auto before = canvas.ObjectCount();
  d.wf_set_modified(false);
  d.ue_cancelselect();
  EXPECT_EQ(canvas.ObjectCount(), before);
  EXPECT_FALSE(d.modified());
}

}  // namespace
}  // namespace flow::testing
