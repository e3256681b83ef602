// Selection highlight, resize handles and dropping the selection.

#include <gtest/gtest.h>

#include "tests/shapes/designer_fixture.h"

namespace flow::testing {
namespace {

class Selection : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    d.wf_create_oval_block(600, 600, 500, 300, "2");  // oval_1 at 400,500 500x300
    d.wf_create_rr_block(1600, 600, 500, 200, "2");   // rr_1 at 1400,500 500x200
    d.wf_create_text_block(600, 1500, 300, 100, "2"); // text_1 at 500,1500
    d.is_selected_object.clear();
  }

  // Every segment name of connector n with the given line style.
  static std::vector<std::string> segments(int n, int style) {
    const char* suffixes[] = {"", "a", "b"};
    std::vector<std::string> names;
    for (int s = 0; s <= style; ++s) names.push_back("line_" + std::to_string(n) + suffixes[s]);
    for (const char* s : {"h", "i", "j"}) names.push_back("line_" + std::to_string(n) + s);
    return names;
  }

  void drawConnector(std::string from, std::string to, int style) {
    d.wf_draw_line(from, to, 0, style, 0);
  }
};

TEST_F(Selection, AShapeIsHighlightedThroughItsCaptionWhetherShapeOrCaptionIsNamed) {
  for (const std::string object : {"oval_1", "oval_1_text"}) {
    SCOPED_TRACE(object);
    d.is_lastoval_obj.clear();
    d.is_selected_object_color_attribute = "color";
    const auto sent = recordDuring([&] { d.wf_select_object(object, true); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "oval_1_text.color = '255'");
    EXPECT_EQ(describe("oval_1_text.color"), "255");
    EXPECT_EQ(describe("oval_1.brush.color"), "32768");
    EXPECT_EQ(d.is_lastoval_obj, "oval_1");
    ASSERT_EQ(canvas.Modify("oval_1_text.color='0'"), "");
  }
}

TEST_F(Selection, SwitchingOffRestoresTheSavedColourAndForgetsIt) {
  d.is_textcolor = "8421504";
  d.is_selected_object_color_attribute = "color";
  d.wf_select_object("rr_1", true);
  EXPECT_EQ(describe("rr_1_text.color"), "255");
  EXPECT_EQ(d.is_lastrr_obj, "rr_1");
  const auto sent = recordDuring([&] { d.wf_select_object("rr_1", false); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "rr_1_text.color = '8421504'");
  EXPECT_EQ(describe("rr_1_text.color"), "8421504");
  EXPECT_EQ(d.is_textcolor, "");
}

TEST_F(Selection, ATextBlockIsHighlightedItselfAndBecomesTheLastTextBlock) {
  d.is_lasttext_obj.clear();
  d.is_selected_object_color_attribute = "color";
  d.wf_select_object("text_1", true);
  EXPECT_EQ(describe("text_1.color"), "255");
  EXPECT_EQ(d.is_lasttext_obj, "text_1");
}

TEST_F(Selection, AConnectorIsHighlightedOnEverySegmentWhicheverIsNamed) {
  d.ii_line_cnt = 2;
  drawConnector("oval_1", "rr_1", 0);  // connector 3
  d.is_selected_object_color_attribute = "pen.color";
  const auto sent = recordDuring([&] { d.wf_select_object("line_3i", true); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0],
            " line_3.pen.color = '255' line_3h.pen.color = '255' line_3i.pen.color = '255' "
            "line_3j.pen.color = '255'");

  drawConnector("rr_1", "text_1", 2);  // connector 4, six segments
  for (const std::string& clicked : segments(4, 2)) {
    SCOPED_TRACE(clicked);
    d.is_linecolor = "0";
    d.wf_select_object(clicked, true);
    for (const std::string& segment : segments(4, 2)) {
      EXPECT_EQ(describe(segment + ".pen.color"), "255") << segment;
    }
    d.wf_select_object(clicked, false);
    for (const std::string& segment : segments(4, 2)) {
      EXPECT_EQ(describe(segment + ".pen.color"), "0") << segment;
    }
    EXPECT_EQ(d.is_linecolor, "");
  }
  // Connector 3 was never touched by the selection of connector 4.
  EXPECT_EQ(describe("line_3.pen.color"), "255");
}

TEST_F(Selection, AConnectorWithADamagedStyleInItsTagIsHighlightedOnItsSegmentsOnly) {
  d.ii_line_cnt = 2;
  drawConnector("oval_1", "rr_1", 0);  // connector 3
  d.is_selected_object_color_attribute = "pen.color";
  for (const char* segment : {"line_3", "line_3h", "line_3i", "line_3j"})
    ASSERT_EQ(canvas.Modify(std::string(segment) + ".tag='oval_1|rr_1@2147483647'"), "");
  const auto sent = recordDuring([&] { d.wf_select_object("line_3", true); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0],
            " line_3.pen.color = '255' line_3a.pen.color = '255' line_3b.pen.color = '255' "
            "line_3h.pen.color = '255' line_3i.pen.color = '255' line_3j.pen.color = '255'");
}

TEST_F(Selection, HandlesFrameTheBoxOutsideItsCorners) {
  setBox("oval_1", 100, 200, 500, 300);
  const auto sent = recordDuring([&] { d.wf_create_resizeborder("oval_1"); });
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], "Destroy resize_lt");
  EXPECT_EQ(sent[3], "Destroy resize_rb");
  const std::string tail =
      "' height='12' width='12' text='' color='0' alignment='0' border='0' "
      "height.autosize=no  moveable=0 resizeable=0 font.face='Arial' font.height='-12' "
      "font.weight='400' font.family='2' font.pitch='2' font.charset='0' background.mode='2' "
      "background.color='0') ";
  EXPECT_EQ(sent[4],
            "Create text(band=Detail name=resize_lt visible='1' color='0' x='80' y='180" + tail +
                "Create text(band=Detail name=resize_rt visible='1' color='0' x='610' y='180" +
                tail + "Create text(band=Detail name=resize_lb visible='1' color='0' x='80' y='510" +
                tail + "Create text(band=Detail name=resize_rb visible='1' color='0' x='610' y='510" +
                tail);
  const struct {
    const char* name;
    int x, y;
  } expected[] = {{"resize_lt", 80, 180}, {"resize_rt", 610, 180}, {"resize_lb", 80, 510},
                  {"resize_rb", 610, 510}};
  for (const auto& h : expected) {
    ASSERT_TRUE(exists(h.name)) << h.name;
    EXPECT_EQ(number(std::string(h.name) + ".x"), h.x) << h.name;
    EXPECT_EQ(number(std::string(h.name) + ".y"), h.y) << h.name;
    EXPECT_EQ(number(std::string(h.name) + ".width"), 12);
    EXPECT_FALSE(canvas.Find(h.name)->look().moveable);
  }
}

TEST_F(Selection, HandlesOfACaptionFrameItsShapeAndOnlyOneSetExists) {
  setBox("oval_1", 100, 200, 500, 300);
  d.wf_create_resizeborder("text_1");
  d.wf_create_resizeborder("oval_1_text");
  EXPECT_EQ(number("resize_lt.x"), 80);
  EXPECT_EQ(number("resize_rb.y"), 510);
  int handles = 0;
  for (const auto* object : canvas.CreationOrder()) {
    if (object->name.rfind("resize_", 0) == 0) ++handles;
  }
  EXPECT_EQ(handles, 4);
}

TEST_F(Selection, NothingAConnectorOrTheBackgroundOnlyRemoveTheHandles) {
  d.ii_line_cnt = 0;
  drawConnector("oval_1", "rr_1", 0);
  for (const std::string object : {"", "line_1", "line_1h", "sizing_grid", "grid_line"}) {
    SCOPED_TRACE(object);
    d.wf_create_resizeborder("rr_1");
    ASSERT_TRUE(exists("resize_lt"));
    const auto sent = recordDuring([&] { d.wf_create_resizeborder(object); });
    EXPECT_EQ(sent.size(), 4u);
    for (const char* h : {"resize_lt", "resize_rt", "resize_lb", "resize_rb"}) {
      EXPECT_FALSE(exists(h)) << h;
    }
  }
}

TEST_F(Selection, CancelSelectRestoresTheCaptionColourAndLeavesNoHandles) {
  // Selected by a click, as a person would.
  clickAt(650, 650);
  ASSERT_EQ(d.is_selected_object, "oval_1_text");
  ASSERT_EQ(describe("oval_1_text.color"), "255");
  ASSERT_TRUE(exists("resize_lt"));
  d.ue_cancelselect();
  EXPECT_EQ(describe("oval_1_text.color"), "0");
  EXPECT_EQ(d.is_selected_object, "");
  EXPECT_EQ(d.is_textcolor, "");
  EXPECT_FALSE(exists("resize_lt"));
  EXPECT_FALSE(exists("resize_rb"));
}

TEST_F(Selection, CancelSelectWithNothingSelectedChangesNothing) {
  const auto before = canvas.ObjectCount();
  d.ib_modified = false;
  d.ue_cancelselect();
  EXPECT_EQ(canvas.ObjectCount(), before);
  EXPECT_FALSE(d.ib_modified);  // the colour command names no object and is refused
}

}  // namespace
}  // namespace flow::testing
