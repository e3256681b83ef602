// Drawing connectors on the real canvas: command texts, segments per style, tags, layering,
// redraws and the renaming of the two name arguments.

#include <gtest/gtest.h>

#include <ostream>

#include "tests/connectors/connector_canvas.h"

namespace flow::testing {
namespace {

// oval_1 at (100, 50, 200 x 100) and r_2 at (500, 300, 240 x 120): the straight route leaves
// oval_1 at its right edge and enters r_2 at its left edge.
struct TwoBlocks : ::testing::Test {
  ConnectorCanvas c;
  void SetUp() override {
    c.shape("oval_1", "ellipse", 100, 50, 200, 100);
    c.shape("r_2", "rectangle", 500, 300, 240, 120);
  }
};

TEST_F(TwoBlocks, FirstSegmentCreateTextIsExact) {
  // The same-top case of the routing: (100, 100, 200 x 100) to (500, 100, 200 x 100).
  c.move("oval_1", 100, 100);
  ASSERT_EQ("", c.canvas.Modify("oval_1.height=100 r_2.y=100 r_2.width=200 r_2.height=100"));
  c.canvas.SetRecording(true);
  c.connect("oval_1", "r_2", 0);
  ASSERT_FALSE(c.canvas.Recorded().empty());
  EXPECT_EQ(
      "create line( band=detail moveable=0  resizeable=0  x1='300' y1='150'  x2='480'  "
      "y2='150'  name=line_1 tag='oval_1|r_2@0' pen.style='0' pen.width='1' pen.color='0'  "
      "background.mode='0'  background.color='16777215')",
      c.canvas.Recorded()[0]);
  const engine::Object& first = c.object("line_1");
  EXPECT_EQ((std::vector<int>{300, 150, 480, 150}), c.ends("line_1"));
  EXPECT_FALSE(first.look().moveable);
  EXPECT_FALSE(first.look().resizeable);
  EXPECT_EQ(1, first.look().pen_width);
  EXPECT_EQ(0, first.look().pen_color);
  EXPECT_EQ(0, first.look().background_mode);
  EXPECT_EQ(16777215, first.look().background_color);
  EXPECT_STREQ("detail", first.look().BandWord());
  EXPECT_TRUE(c.w->modified());
}

struct StyleCase {
  const char* name;
  int line_format;
  int tag_style;
  // Segment name suffix and its end points, in creation order.
  std::vector<std::pair<std::string, std::vector<int>>> segments;
};

void PrintTo(const StyleCase& k, std::ostream* os) { *os << k.name; }

class EachStyle : public TwoBlocks, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(EachStyle, CreatesItsSegmentsInOrderWithOneTag) {
  const StyleCase& k = GetParam();
  c.w->counters().connectors() = 4;  // numbers continue from the last one given out
  c.canvas.SetRecording(true);
  EXPECT_EQ(5, c.connect("oval_1", "r_2", k.line_format, 2));

  std::vector<std::string> expected_names;
  for (const auto& [suffix, points] : k.segments) expected_names.push_back("line_5" + suffix);
  EXPECT_EQ(expected_names, c.lines());
  ASSERT_EQ(k.segments.size(), c.canvas.Recorded().size()) << "one create per segment";
  const std::string tag = "oval_1|r_2@" + std::to_string(k.tag_style);
  for (const auto& [suffix, points] : k.segments) {
    const std::string name = "line_5" + suffix;
    EXPECT_EQ(points, c.ends(name)) << name;
    EXPECT_EQ(tag, c.object(name).tag) << name;
    // The legs take the pen style asked for; the arrow head (stub and barbs) stays solid.
    const bool arrow_head = suffix == "h" || suffix == "i" || suffix == "j";
    EXPECT_EQ(arrow_head ? 0 : 2, c.object(name).look().pen_style) << name;
  }
  EXPECT_EQ(5, c.w->counters().connectors());
  EXPECT_EQ(k.tag_style, c.w->connectors().current_style());
}

const std::vector<std::pair<std::string, std::vector<int>>> kOneSideBend = {
    {"", {300, 100, 620, 100}},  {"a", {620, 100, 620, 280}}, {"h", {620, 280, 620, 300}},
    {"i", {640, 280, 620, 300}}, {"j", {600, 280, 620, 300}}};

INSTANTIATE_TEST_SUITE_P(
    Styles, EachStyle,
    ::testing::Values(
        StyleCase{"Straight",
                  0,
                  0,
                  {{"", {300, 100, 480, 360}},
                   {"h", {480, 360, 500, 360}},
                   {"i", {480, 380, 500, 360}},
                   {"j", {480, 340, 500, 360}}}},
        StyleCase{"OneSideBend", 1, 1, kOneSideBend},
        StyleCase{"TwoSideBend",
                  2,
                  2,
                  {{"", {300, 100, 400, 100}},
                   {"a", {400, 100, 400, 360}},
                   {"b", {400, 360, 480, 360}},
                   {"h", {480, 360, 500, 360}},
                   {"i", {480, 380, 500, 360}},
                   {"j", {480, 340, 500, 360}}}},
        // The line menu's own click: a complete one-side bend whose tag matches it.
        StyleCase{"MenuStyleElevenIsAOneSideBend", 11, 1, kOneSideBend}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoBlocks, ShapeArgumentsBecomeCaptionsTextBlocksStay) {
  c.text("text_3", 900, 50, 300, 100);
  std::string start = "oval_1", end = "r_2";
  c.w->wf_draw_line(start, end, 0, 0, 0);
  EXPECT_EQ("oval_1_text", start);
  EXPECT_EQ("r_2_text", end);

  std::string from = "text_3", to = "oval_1_text";
  c.w->wf_draw_line(from, to, 0, 0, 0);
  EXPECT_EQ("text_3", from);
  EXPECT_EQ("oval_1_text", to) << "a caption name gets no second suffix";
}

TEST_F(TwoBlocks, TextsLieAboveTheLinesAndTheCaptionsOnTop) {
  c.text("text_3", 900, 50, 300, 100);
  c.connect("oval_1", "r_2", 0);
  // Each segment is followed by its two shapes; then every text in canvas order; then the
  // two captions of the joined shapes.
  EXPECT_EQ((std::vector<std::string>{"dummy", "sizing_grid", "line_1", "line_1h", "line_1i",
                                      "line_1j", "oval_1", "r_2", "text_3", "oval_1_text",
                                      "r_2_text"}),
            c.stacking());
  EXPECT_TRUE(c.canvas.RedrawEnabled());
}

TEST_F(TwoBlocks, RedrawMovesTheSegmentsWithoutSpacesAndKeepsTheRest) {
  c.connect("oval_1", "r_2", 0);
  ASSERT_EQ("", c.canvas.Modify("line_1.pen.color=255 line_1h.pen.color=255"));
  c.move("r_2", 500, 500);
  c.canvas.SetRecording(true);
  std::string start = "oval_1", end = "r_2";
  c.w->wf_draw_line(start, end, 1, 0, 0);
  EXPECT_EQ((std::vector<std::string>{
                "line_1.x1='300'line_1.y1='100'line_1.x2='480'line_1.y2='560'",
                "line_1h.x1='480'line_1h.y1='560'line_1h.x2='500'line_1h.y2='560'",
                "line_1i.x1='480'line_1i.y1='580'line_1i.x2='500'line_1i.y2='560'",
                "line_1j.x1='480'line_1j.y1='540'line_1j.x2='500'line_1j.y2='560'"}),
            c.canvas.Recorded());
  EXPECT_EQ((std::vector<std::string>{"line_1", "line_1h", "line_1i", "line_1j"}), c.lines());
  EXPECT_EQ(1, c.w->counters().connectors());
  EXPECT_EQ(255, c.object("line_1").look().pen_color);
  EXPECT_EQ(255, c.object("line_1h").look().pen_color);
  EXPECT_EQ("oval_1|r_2@0", c.object("line_1j").tag);
  EXPECT_EQ("r_2_text", end);
}

TEST_F(TwoBlocks, RedrawOfOneSegmentBringsItToTheFront) {
  c.connect("oval_1", "r_2", 2);
  c.canvas.SetRecording(true);
  c.w->wf_redraw_line(1, 7, 11, 22, 33, 44);
  EXPECT_EQ(std::vector<std::string>{"line_1h.x1='11'line_1h.y1='22'line_1h.x2='33'line_1h.y2='44'"},
            c.canvas.Recorded());
  EXPECT_EQ("line_1h", c.stacking().back());
  EXPECT_EQ((std::vector<int>{11, 22, 33, 44}), c.ends("line_1h"));
}

TEST_F(TwoBlocks, RedrawOfStyleTwoSetsTheCurrentStyle) {
  c.connect("oval_1", "r_2", 2);
  c.w->connectors().set_current_style(0);
  std::string start = "oval_1", end = "r_2";
  c.w->wf_draw_line(start, end, 1, 2, 0);
  EXPECT_EQ(2, c.w->connectors().current_style());
}

TEST_F(TwoBlocks, DragModeLeavesRedrawOff) {
  c.w->connectors().set_drag_mode(true);
  c.connect("oval_1", "r_2", 1);
  EXPECT_FALSE(c.canvas.RedrawEnabled());
  c.w->connectors().set_drag_mode(false);
  c.connect("oval_1", "r_2", 1);
  EXPECT_TRUE(c.canvas.RedrawEnabled());
}

TEST_F(TwoBlocks, ObjectNamesCannotBreakOutOfTheTag) {
  // A name read from a drawing file with a quote in it stays inside the tag.
  const std::string odd = "text_9' pen.color='255";
  c.w->wf_create_line(odd, "r_2", 0, 0, 0, 1, 2, 3, 4, 0);
  EXPECT_EQ(odd + "|r_2@0", c.object("line_1").tag);
  EXPECT_EQ(0, c.object("line_1").look().pen_color);
}

}  // namespace
}  // namespace flow::testing
