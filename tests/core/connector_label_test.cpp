// Where a connector's label goes: the middle of its longest leg, whichever that is, on a
// ground sized for its lines; the lines a label shows, cut to size; a point on the ground
// picks the connector, above whatever lies under it; a label is one edit step.

#include "core/connector_label.h"

#include <gtest/gtest.h>

#include "core/edits.h"
#include "core/name_counters.h"
#include "engine/utf8.h"
#include "tests/core/model_canvas.h"

namespace flow::testing {
namespace {

class ConnectorLabel : public ModelCanvas {
 protected:
  // A leg of connector `number` (code 0, 1 or 2) from (x1, y1) to (x2, y2).
  void leg(int number, int code, int x1, int y1, int x2, int y2, int style) {
    run("create line(name=" + segment_name(number, code) + " x1=" + std::to_string(x1) +
        " y1=" + std::to_string(y1) + " x2=" + std::to_string(x2) + " y2=" + std::to_string(y2) +
        " tag='" + line_tag_value("r_1", "r_2", style) + "')");
  }
  const engine::Object& first(int number) {
    const engine::Object* object = canvas.Find(segment_name(number, 0));
    require(object != nullptr, "no connector");
    return *object;
  }
};

TEST_F(ConnectorLabel, SitsAtTheMiddleOfTheLongestLegOfEachStyle) {
  struct Case {
    const char* what;
    int style;
    std::array<std::array<int, 4>, 3> legs;  // x1, y1, x2, y2 of the legs 0, a, b
    std::int64_t x, y;
  };
  const Case cases[] = {
      {"straight", 0, {{{0, 0, 1000, 400}}}, 500, 200},
      {"bent once, the second leg longer", 1, {{{0, 0, 300, 0}, {300, 0, 300, 900}}}, 300, 450},
      {"bent once, the first leg longer", 1, {{{0, 0, 1200, 0}, {1200, 0, 1200, 500}}}, 600, 0},
      {"bent twice, the middle leg longest", 2,
       {{{0, 0, 200, 0}, {200, 0, 200, 1000}, {200, 1000, 400, 1000}}}, 200, 500},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++number;
    for (int code = 0; code <= c.style; ++code)
      leg(number, code, c.legs[code][0], c.legs[code][1], c.legs[code][2], c.legs[code][3], c.style);
    // The arrow stub is no leg, however long it is drawn.
    run("create line(name=" + segment_name(number, 7) + " x1=0 y1=0 x2=5000 y2=5000 tag='" +
        line_tag_value("r_1", "r_2", c.style) + "')");
    EXPECT_FALSE(label_place(canvas, first(number))) << "no label, no place";
    run(segment_name(number, 0) + ".label='同意'");
    const std::optional<LabelPlace> place = label_place(canvas, first(number));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->x, c.x);
    EXPECT_EQ(place->y, c.y);
    EXPECT_TRUE(place->ground.Contains(c.x, c.y));
    EXPECT_EQ(place->lines, (std::vector<std::string>{"同意"}));
  }
}

TEST_F(ConnectorLabel, ItsGroundFitsItsLinesAndFollowsItsConnector) {
  leg(1, 0, 0, 0, 2000, 0, 0);
  run("line_1.label='同意'");
  const engine::Box short_ground = label_place(canvas, first(1))->ground;
  run("line_1.label='同意并转交财务部'");
  const engine::Box long_ground = label_place(canvas, first(1))->ground;
  EXPECT_GT(long_ground.Width(), short_ground.Width());
  EXPECT_EQ(long_ground.Height(), short_ground.Height());
  run("line_1.label='同意~r转交财务部'");
  EXPECT_GT(label_place(canvas, first(1))->ground.Height(), short_ground.Height());
  // Redrawn elsewhere, the label goes along.
  run("line_1.x1=0 line_1.y1=3000 line_1.x2=0 line_1.y2=5000");
  EXPECT_EQ(label_place(canvas, first(1))->y, 4000);
}

TEST(LabelLines, ALabelShowsItsLinesCutToSize) {
  const std::string long_line(400, 'x');
  struct Case {
    std::string label;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"同意", {"同意"}},
      {"金额 > 5000\r\n且已审批", {"金额 > 5000", "且已审批"}},
      {"一\r二\n三", {"一", "二", "三"}},
      {"同意\n", {"同意"}},
      {"1\n2\n3\n4", {"1", "2", "3…"}},
  };
  for (const Case& c : cases) EXPECT_EQ(label_lines(c.label), c.lines) << c.label;
  const std::vector<std::string> cut = label_lines(long_line);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_LE(estimated_label_width(cut[0]), kMostLabelLineUnits);
  EXPECT_EQ(cut[0].substr(cut[0].size() - 3), "…");
  // A cut never splits a character.
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "审批";
  const std::vector<std::string> chinese = label_lines(wide);
  ASSERT_EQ(chinese.size(), 1u);
  EXPECT_TRUE(engine::IsValidUtf8(chinese[0]));
  EXPECT_LE(estimated_label_width(chinese[0]), kMostLabelLineUnits);
  EXPECT_GT(estimated_label_width("审批"), estimated_label_width("ok"));
}

TEST_F(ConnectorLabel, APointOnTheGroundPicksTheConnectorAboveTheBlockUnderIt) {
  shape("r_1", "rectangle", 900, -200, 400, 400);  // under the middle of the line
  leg(1, 0, 0, 0, 2000, 0, 0);
  run("line_1.label='同意'");
  const engine::Box ground = label_place(canvas, first(1))->ground;
  EXPECT_EQ(model.label_at(static_cast<int>(ground.left) + 1, static_cast<int>(ground.top) + 1), EdgeId{1});
  EXPECT_EQ(model.label_at(1000, 0), EdgeId{1});
  EXPECT_EQ(model.label_at(static_cast<int>(ground.right) + 5, 0), EdgeId{});
  EXPECT_EQ(model.label_at(1000, static_cast<int>(ground.bottom) + 5), EdgeId{});
  run("line_1.visible=0");
  EXPECT_EQ(model.label_at(1000, 0), EdgeId{}) << "a hidden connector's label is not shown";
}

TEST_F(ConnectorLabel, SettingItIsOneStepAndTheModelReadsIt) {
  NameCounters counters;
  Edits edits(model, counters);
  connector(1, "r_1", "r_2", 0, {0, 0, 900, 0});
  EXPECT_EQ(model.edge(EdgeId{1})->label, "");
  EXPECT_TRUE(edits.set_label(EdgeId{1}, "金额 > 5000 且 it's ~ ok"));
  EXPECT_EQ(model.edge(EdgeId{1})->label, "金额 > 5000 且 it's ~ ok");
  EXPECT_FALSE(edits.set_label(EdgeId{1}, "金额 > 5000 且 it's ~ ok")) << "no change, no step";
  EXPECT_FALSE(edits.set_label(EdgeId{7}, "同意")) << "no connector";
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(model.edge(EdgeId{1})->label, "");
  ASSERT_TRUE(canvas.Redo());
  EXPECT_EQ(model.edge(EdgeId{1})->label, "金额 > 5000 且 it's ~ ok");
}

}  // namespace
}  // namespace flow::testing
