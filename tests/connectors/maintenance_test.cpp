// Whole-connector maintenance on the real canvas: following a moved block, deleting and
// recolouring.

#include <gtest/gtest.h>

#include <set>

#include "tests/connectors/connector_canvas.h"

namespace flow::testing {
namespace {

struct Connector {
  const char* start;
  const char* end;
  int style;
};

// Blocks whose names contain each other (oval_1 in oval_12, text_5 in text_50) and
// connectors among them, numbered 1, 2, ... in this order.
const Connector kConnectors[] = {
    {"oval_1", "r_2", 2},      // 1
    {"r_2", "oval_1", 0},      // 2: oval_1 as end object
    {"text_5", "r_2", 1},      // 3
    {"oval_12", "rr_3", 1},    // 4: its tag contains "oval_1"
    {"text_50", "rr_3", 0},    // 5: its tag contains "text_5"
    {"rr_3", "oval_1", 11},    // 6: drawn as a one-side bend
    {"oval_12", "text_50", 2}  // 7
};

void build_drawing(ConnectorCanvas& c) {
  c.shape("oval_1", "ellipse", 100, 50, 200, 100);
  c.shape("r_2", "rectangle", 500, 300, 240, 120);
  c.shape("rr_3", "roundrectangle", 900, 700, 300, 150);
  c.shape("oval_12", "ellipse", 100, 600, 200, 100);
  c.text("text_5", 1300, 100, 300, 100);
  c.text("text_50", 1300, 900, 300, 100);
  for (const Connector& k : kConnectors) c.connect(k.start, k.end, k.style);
}

// Connector numbers of the segments that the recorded commands change.
std::set<int> numbers_changed(ConnectorCanvas& c) {
  std::set<int> numbers;
  for (const std::string& command : c.canvas.Recorded()) {
    numbers.insert(c.w->wf_get_line_num(command.substr(0, command.find('.'))));
  }
  return numbers;
}

struct MovedBlock : ::testing::Test {
  ConnectorCanvas c;
  void SetUp() override { build_drawing(c); }
  void release(const std::string& selected) {
    c.w->selection().set_object(selected);
    c.canvas.SetRecording(true);
    c.w->redraw_lines();
  }
};

TEST_F(MovedBlock, RedrawsExactlyTheConnectorsNamingTheBlock) {
  c.move("oval_1", 150, 60);
  c.w->connectors().set_current_style(2);
  release("oval_1");
  EXPECT_EQ((std::set<int>{1, 2, 6}), numbers_changed(c));
  // The routes follow the moved ellipse (150, 60, 200 x 100).
  EXPECT_EQ(350, c.object("line_1").x1);
  EXPECT_EQ(110, c.object("line_1").y1);
  EXPECT_EQ((std::vector<int>{500, 360, 370, 110}), c.ends("line_2"));
  // Connector 6, the last redrawn, is a one-side bend.
  EXPECT_EQ(1, c.w->connectors().current_style());
  EXPECT_FALSE(c.w->connectors().drag_mode());
  EXPECT_TRUE(c.canvas.RedrawEnabled());
}

TEST_F(MovedBlock, ACaptionStandsForItsShape) {
  release("oval_1_text");
  EXPECT_EQ((std::set<int>{1, 2, 6}), numbers_changed(c));
}

TEST_F(MovedBlock, ATextBlockIsNotConfusedWithALongerName) {
  c.w->connectors().set_current_style(0);
  release("text_5");
  EXPECT_EQ((std::set<int>{3}), numbers_changed(c));
  EXPECT_EQ(1, c.w->connectors().current_style());
}

TEST_F(MovedBlock, NothingOrAConnectorSelectedRedrawsNothing) {
  for (const char* selected : {"", "line_1h", "sizing_grid"}) {
    c.canvas.ClearRecorded();
    std::vector<bool> redraw;
    const int id = c.canvas.Subscribe([&] { redraw.push_back(c.canvas.RedrawEnabled()); });
    release(selected);
    c.canvas.Unsubscribe(id);
    EXPECT_TRUE(c.canvas.Recorded().empty()) << selected;
    EXPECT_EQ((std::vector<bool>{false, true}), redraw) << selected;
    EXPECT_FALSE(c.w->connectors().drag_mode());
  }
}

TEST_F(MovedBlock, RedrawStaysOffUntilTheLastConnectorIsDrawn) {
  c.move("oval_1", 150, 60);
  std::vector<std::pair<bool, bool>> seen;  // redraw switch, drag mode
  c.canvas.Subscribe([&] { seen.emplace_back(c.canvas.RedrawEnabled(), c.w->connectors().drag_mode()); });
  release("oval_1");
  ASSERT_GT(seen.size(), 10u);
  // The first notification is the redraw switch itself, just before drag mode begins.
  for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
    EXPECT_FALSE(seen[i].first) << "redraw switched on at notification " << i;
    if (i > 0) {
      EXPECT_TRUE(seen[i].second) << "drag mode off at notification " << i;
    }
  }
  EXPECT_TRUE(seen.back().first);
}

TEST(MovedBlockTags, ALineBreakInATagDoesNotShiftTheOtherConnectors) {
  ConnectorCanvas c;
  c.shape("oval_1", "ellipse", 100, 50, 200, 100);
  c.shape("r_2", "rectangle", 500, 300, 240, 120);
  c.connect("r_2", "r_2", 0);
  ASSERT_EQ("", c.canvas.Modify("line_1.tag='note~nmore|r_2@0'"));
  c.connect("oval_1", "r_2", 0);
  c.w->selection().set_object("oval_1");
  c.canvas.SetRecording(true);
  c.w->redraw_lines();
  EXPECT_EQ((std::set<int>{2}), numbers_changed(c));
}

TEST_F(MovedBlock, ColourSurvivesARedraw) {
  EXPECT_EQ(0, c.w->wf_change_linecolor("line_1b", 255));
  c.move("oval_1", 150, 60);
  release("oval_1");
  for (const char* segment : {"line_1", "line_1a", "line_1b", "line_1h", "line_1i", "line_1j"}) {
    EXPECT_EQ(255, c.object(segment).look().pen_color) << segment;
  }
  EXPECT_EQ(350, c.object("line_1").x1);
}

// Redraws collect their front-bringing and apply it once; the stacking must be exactly the
// one that drawing the same connectors one by one leaves.
class StackingAfterMove : public ::testing::TestWithParam<const char*> {};

TEST_P(StackingAfterMove, EqualsDrawingTheConnectorsOneByOne) {
  ConnectorCanvas batched, one_by_one;
  for (ConnectorCanvas* c : {&batched, &one_by_one}) {
    build_drawing(*c);
    // Shuffle the stacking so that the texts are not already in canvas order on top.
    c->canvas.SetPosition("text_5", "", false);
    c->canvas.SetPosition("oval_12", "", true);
    c->canvas.SetPosition("line_4h", "", true);
    c->canvas.SetPosition("r_2_text", "", false);
    c->move("oval_1", 150, 60);
    // Only the connectors of the selected object are redrawn below, as after a release that
    // moved nothing else.
    c->w->model().forget_moved();
  }
  const std::vector<std::string> before = batched.stacking();

  batched.w->selection().set_object(GetParam());
  batched.w->redraw_lines();

  one_by_one.canvas.SetRedraw(false);
  one_by_one.w->connectors().set_drag_mode(true);
  const std::string shape = std::string(GetParam()) == "oval_1_text" ? "oval_1" : GetParam();
  int number = 0;
  for (const Connector& k : kConnectors) {
    ++number;
    if (shape != k.start && shape != k.end) continue;
    std::string start = k.start, end = k.end;
    one_by_one.w->wf_draw_line(start, end, number, k.style == 11 ? 1 : k.style, 0);
  }
  one_by_one.w->connectors().set_drag_mode(false);
  one_by_one.canvas.SetRedraw(true);

  EXPECT_NE(before, batched.stacking()) << "the redraw must change the stacking";
  EXPECT_EQ(one_by_one.stacking(), batched.stacking());
  for (const std::string& line : one_by_one.lines()) {
    EXPECT_EQ(one_by_one.ends(line), batched.ends(line)) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Selections, StackingAfterMove,
                         ::testing::Values("oval_1", "oval_1_text", "text_5", "rr_3"));

TEST_F(MovedBlock, DeletingStyleTwoDestroysSixSegmentsInOrder) {
  c.canvas.SetRecording(true);
  c.w->wf_delete_line(1);
  EXPECT_EQ((std::vector<std::string>{"destroy line_1", "destroy line_1a", "destroy line_1b",
                                      "destroy line_1h", "destroy line_1i", "destroy line_1j"}),
            c.canvas.Recorded());
  for (const std::string& line : c.lines()) EXPECT_NE(1, c.w->wf_get_line_num(line)) << line;
  EXPECT_EQ(7, c.w->counters().connectors());
  EXPECT_EQ(8, c.connect("oval_1", "r_2", 0)) << "numbers are not given back";
}

TEST_F(MovedBlock, ADamagedStyleInTheTagStillDeletesJustTheSegments) {
  ASSERT_EQ("", c.canvas.Modify("line_1.tag='oval_1|r_2@999999999'"));
  c.canvas.SetRecording(true);
  c.w->wf_delete_line(1);
  EXPECT_EQ(6u, c.canvas.Recorded().size());
  for (const std::string& line : c.lines()) EXPECT_NE(1, c.w->wf_get_line_num(line)) << line;
}

TEST_F(MovedBlock, DeletingAMenuStyleElevenConnectorLeavesNoSegment) {
  const std::size_t before = c.lines().size();
  c.w->wf_delete_line(6);
  EXPECT_EQ(before - 5, c.lines().size());
  for (const std::string& line : c.lines()) EXPECT_NE(6, c.w->wf_get_line_num(line)) << line;
}

TEST_F(MovedBlock, RecolouringIsOneCommandBeginningWithASpace) {
  ConnectorCanvas fresh;
  fresh.shape("oval_1", "ellipse", 100, 50, 200, 100);
  fresh.shape("r_2", "rectangle", 500, 300, 240, 120);
  fresh.w->counters().connectors() = 4;
  fresh.connect("oval_1", "r_2", 0);
  fresh.canvas.SetRecording(true);
  EXPECT_EQ(0, fresh.w->wf_change_linecolor("line_5i", 255));
  EXPECT_EQ(std::vector<std::string>{" line_5.pen.color = 255 line_5h.pen.color = 255"
                                     " line_5i.pen.color = 255 line_5j.pen.color = 255"},
            fresh.canvas.Recorded());
  for (const char* segment : {"line_5", "line_5h", "line_5i", "line_5j"}) {
    EXPECT_EQ(255, fresh.object(segment).look().pen_color) << segment;
  }
}

TEST_F(MovedBlock, RecolouringReachesEverySegmentOfItsConnectorOnly) {
  c.w->wf_change_linecolor("line_7a", 65280);
  for (const std::string& line : c.lines()) {
    const bool own = c.w->wf_get_line_num(line) == 7;
    EXPECT_EQ(own ? 65280 : 0, c.object(line).look().pen_color) << line;
  }
}

}  // namespace
}  // namespace flow::testing
