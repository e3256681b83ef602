// Segment names, connector numbers and the connector tag read back from the canvas.

#include <gtest/gtest.h>

#include "tests/connectors/connector_canvas.h"

namespace flow::testing {
namespace {

TEST(LineName, SuffixFollowsTheSegmentCode) {
  ConnectorCanvas c;
  const std::pair<int, const char*> cases[] = {{0, "line_12"},  {1, "line_12a"}, {2, "line_12b"},
                                               {7, "line_12h"}, {8, "line_12i"}, {9, "line_12j"},
                                               {3, "line_12"},  {-1, "line_12"}};
  for (const auto& [segment, name] : cases) {
    EXPECT_EQ(name, c.w->wf_line_name(12, segment)) << "segment " << segment;
  }
}

TEST(LineNumber, ReadFromAnySegmentName) {
  ConnectorCanvas c;
  const std::pair<const char*, int> cases[] = {
      {"line_12b", 12}, {"line_12h", 12}, {"line_12", 12}, {"line_120", 120}, {"line_5i", 5},
      {"line_7j", 7},   {"line_3a", 3},   {"oval_7", 7},   {"12", 12},        {"line_", 0},
      {"line_12x", 0}};
  for (const auto& [name, number] : cases) {
    EXPECT_EQ(number, c.w->wf_get_line_num(name)) << name;
  }
}

TEST(LineTag, SplitsStartEndAndStyle) {
  ConnectorCanvas c;
  const struct {
    const char* tag;
    const char* start;
    const char* end;
    int style;
  } cases[] = {
      {"text_1|oval_3@2", "text_1", "oval_3", 2},
      {"oval_1|r_2@0", "oval_1", "r_2", 0},
      {"oval_1|r_2", "oval_1", "r_2", 0},    // no style: 0
      {"oval_1", "oval_1", "", 0},           // no end object either
      {"", "", "", 0},
  };
  int n = 0;
  for (const auto& k : cases) {
    const std::string name = "line_" + std::to_string(++n) + "h";
    ASSERT_EQ("", c.canvas.Modify("create line(band=detail name=" + name + " tag='" + k.tag +
                                  "' x1='0' y1='0' x2='10' y2='10')"));
    const line_tag t = c.w->wf_parse_line_tag(name);
    EXPECT_EQ(k.start, t.is_start_object) << k.tag;
    EXPECT_EQ(k.end, t.is_end_object) << k.tag;
    EXPECT_EQ(k.style, t.line_style) << k.tag;
  }
}

TEST(LineTag, MissingSegmentYieldsTheEngineAnswerAndStyleZero) {
  ConnectorCanvas c;
  const line_tag t = c.w->wf_parse_line_tag("line_99");
  EXPECT_EQ(c.canvas.Describe("line_99.tag"), t.is_start_object);
  EXPECT_EQ("", t.is_end_object);
  EXPECT_EQ(0, t.line_style);
}

TEST(ConnectorTool, ArmingForgetsAHalfPickedConnector) {
  ConnectorCanvas c;
  c.w->tools().start() = "oval_1";
  c.w->tools().end() = "r_2";
  c.canvas.SetRecording(true);
  c.w->ue_create_join();
  EXPECT_EQ("line_t", c.w->tool_state());
  EXPECT_EQ("", c.w->tools().start());
  EXPECT_EQ("", c.w->tools().end());
  EXPECT_EQ(std::vector<std::string>{"Canvas.Pointer='join1.cur'"}, c.canvas.Recorded());
  EXPECT_EQ("join1.cur", c.canvas.Pointer());
  EXPECT_FALSE(c.w->modified());  // a pointer is no change of the drawing
}

}  // namespace
}  // namespace flow::testing
