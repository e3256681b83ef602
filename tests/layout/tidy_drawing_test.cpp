// 整理布局 on a drawing through the model: what the layout reads of it, and the write-back as
// one step of the model's edits that undo takes back whole, with captions and connectors
// following as after any move.

#include "layout/tidy_drawing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "import/windowless_edits.h"
#include "connectors/route.h"
#include "core/kinds.h"
#include "engine/canvas.h"
#include "layout/drawing_graph.h"
#include "layout/grid_placement.h"
#include "tests/support/saved_text.h"
#include "tests/support/test_folder.h"

namespace flow::layout {
namespace {

// A drawing on a fresh canvas, made and changed through the edits flowtool uses.
class Drawn : public ::testing::Test {
 protected:
  Drawn() {
    EXPECT_EQ("", canvas.SetDataObject("d_flow_design_draw"));
    canvas.InsertRow(0);
    drawing.emplace(canvas);
    edits().on_drawing_changed([this] { ++changes; });
  }

  Edits& edits() { return drawing->edits(); }
  const FlowModel& model() { return edits().model(); }
  NodeId block(NodeKind kind, int x, int y, int width = 500, int height = 240) {
    BlockLook look;
    if (kind_row(kind).picture_file) look.picture_file = "logo.png";
    return edits().add_block(kind_row(kind), engine::Box::OfSize(x, y, width, height), look);
  }
  EdgeId join(NodeId from, NodeId to, int style = 0) { return edits().connect(from, to, style); }
  const engine::Object& shape(NodeId node) { return *model().node(node)->shape; }
  std::string saved() { return flow::testing::saved_text(canvas, folder.file("drawing.PSR")); }
  // A drawing whose history and modified mark start now.
  void settle() {
    canvas.ClearHistory();
    changes = 0;
  }
  TidyResult tidy(Direction direction = Direction::TopToBottom, std::vector<NodeId> only = {}) {
    return tidy_drawing(edits(), {direction, 100, std::move(only)});
  }

  flow::testing::TestFolder folder{"flow_tidy_drawing"};
  engine::Canvas canvas;
  std::optional<WindowlessEdits> drawing;
  int changes = 0;
};

TEST_F(Drawn, TheGraphHoldsEveryBlockAndTheConnectorsBetweenThemInTheirOrder) {
  const NodeId a = block(NodeKind::Rectangle, 600, 600), b = block(NodeKind::Ellipse, 2600, 600);
  const NodeId note = block(NodeKind::Text, 600, 2000, 300, 100);
  const NodeId picture = block(NodeKind::Picture, 3000, 2000);
  const NodeId choice = block(NodeKind::Decision, 4000, 600);
  join(a, b, 2);
  join(note, a);
  // A connector to a block that is not there, and one drawn from a caption.
  ASSERT_EQ("", canvas.Modify("create line(band=detail name=line_9 x1='0' y1='0' x2='1' y2='1' "
                              "tag='r_1|r_7@1')"));
  ASSERT_EQ("", canvas.Modify("create line(band=detail name=line_10 x1='0' y1='0' x2='1' y2='1' "
                              "tag='oval_1_text|r_1@1')"));

  const DrawingGraph read = read_drawing_graph(model(), Direction::LeftToRight, 50);
  ASSERT_EQ((std::vector<NodeId>{a, b, note, picture, choice}), read.nodes);
  const std::vector<LayoutKind> kinds{LayoutKind::FlowBlock, LayoutKind::FlowBlock,
                                      LayoutKind::TextBlock, LayoutKind::Picture,
                                      LayoutKind::Decision};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(kinds[i], read.graph.nodes[i].kind) << i;
    EXPECT_EQ(model().node(read.nodes[i])->box(), read.graph.nodes[i].box) << i;
    EXPECT_FALSE(read.graph.nodes[i].keeps_place) << i;
  }
  ASSERT_EQ((std::vector<EdgeId>{EdgeId{1}, EdgeId{2}, EdgeId{10}}), read.edges);
  EXPECT_EQ(0u, read.graph.edges[0].from);
  EXPECT_EQ(1u, read.graph.edges[0].to);
  EXPECT_EQ(2, read.graph.edges[0].style);
  EXPECT_EQ(2u, read.graph.edges[1].from);
  EXPECT_EQ(1u, read.graph.edges[2].from) << "the caption stands for its block";
  EXPECT_EQ(Direction::LeftToRight, read.graph.direction);
  EXPECT_EQ(50, read.graph.grid);

  const DrawingGraph some = read_drawing_graph(model(), Direction::TopToBottom, 100, {a, note});
  EXPECT_FALSE(some.graph.nodes[0].keeps_place);
  EXPECT_TRUE(some.graph.nodes[1].keeps_place);
  EXPECT_FALSE(some.graph.nodes[2].keeps_place);
  EXPECT_TRUE(some.graph.nodes[3].keeps_place);
}

TEST_F(Drawn, IsOneStepThatUndoTakesBackWholeAndMarksTheDrawingModified) {
  const NodeId a = block(NodeKind::Rectangle, 3000, 600), b = block(NodeKind::Rectangle, 600, 2600);
  const NodeId c = block(NodeKind::Ellipse, 3000, 3000);
  join(a, b, 2);
  join(b, c, 1);
  const std::string before = saved();
  settle();

  ASSERT_EQ(TidyResult::Done, tidy());
  EXPECT_GT(changes, 0) << "the drawing is marked modified";
  EXPECT_EQ(1u, canvas.HistorySteps());
  EXPECT_EQ("整理布局", canvas.UndoLabel());
  const std::string after = saved();
  EXPECT_NE(before, after);
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(before, saved());
  ASSERT_TRUE(canvas.Redo());
  EXPECT_EQ(after, saved());

  // Laid out already: nothing to do, no step.
  settle();
  EXPECT_EQ(TidyResult::Unchanged, tidy());
  EXPECT_FALSE(canvas.CanUndo());
  EXPECT_EQ(0, changes);
}

TEST_F(Drawn, CaptionsAndConnectorsFollowEveryMovedBlock) {
  const NodeId a = block(NodeKind::Ellipse, 3000, 600), b = block(NodeKind::Rectangle, 600, 2600);
  const NodeId c = block(NodeKind::RoundRectangle, 1800, 200), note = block(NodeKind::Text, 200, 200, 300, 100);
  join(a, b);
  join(b, c, 1);
  join(note, b, 2);
  ASSERT_EQ(TidyResult::Done, tidy());

  for (NodeId id : {a, b, c}) {
    const Node node = *model().node(id);
    const engine::Object& s = *node.shape;
    const engine::Object& caption = *node.text;
    EXPECT_EQ(s.x + s.width / 6, caption.x) << node.name;
    EXPECT_EQ(s.y + s.height / 6, caption.y) << node.name;
  }
  for (EdgeId id : model().edges()) {
    const Edge edge = *model().edge(id);
    const ConnectorRoute route =
        connector_route(edge.style, model().node(edge.from)->box(), model().node(edge.to)->box());
    const std::vector<const engine::Object*> segments = model().segments(id);
    ASSERT_EQ(route.points.size() + 1, segments.size()) << "legs, stub and two barbs";
    for (std::size_t i = 0; i + 1 < route.points.size(); ++i) {
      EXPECT_EQ(route.points[i], (RoutePoint{segments[i]->x1, segments[i]->y1})) << segments[i]->name;
      EXPECT_EQ(route.points[i + 1], (RoutePoint{segments[i]->x2, segments[i]->y2})) << segments[i]->name;
    }
  }
}

TEST_F(Drawn, ARestyledConnectorKeepsItsNumberItsColourItsPensAndTheirWidth) {
  // Side by side, so that the two-bend connector between them runs along an outline once
  // they stand one above the other.
  const NodeId a = block(NodeKind::Rectangle, 600, 600), b = block(NodeKind::Rectangle, 2600, 600);
  const EdgeId edge = join(a, b, 2);
  edits().restyle(edge, "pen.color", "255");
  edits().restyle(edge, "pen.width", "3");
  ASSERT_EQ("", canvas.Modify("line_1.pen.style='2' line_1a.pen.style='2' line_1b.pen.style='2' "
                              "line_1i.pen.style='1'"));
  ASSERT_EQ(TidyResult::Done, tidy());

  const engine::Object* leg = canvas.Find("line_1");
  ASSERT_NE(nullptr, leg);
  EXPECT_EQ(model().edge(edge)->style, 0);
  EXPECT_EQ(nullptr, canvas.Find("line_1a"));
  EXPECT_EQ(2, leg->look().pen_style) << "the legs keep their dots";
  EXPECT_EQ(1, canvas.Find("line_1i")->look().pen_style) << "a barb keeps its own pen";
  EXPECT_EQ(0, canvas.Find("line_1h")->look().pen_style);
  for (const engine::Object* segment : model().segments(edge)) {
    EXPECT_EQ(255, segment->look().pen_color) << segment->name;
    EXPECT_EQ(3, segment->look().pen_width) << segment->name;
  }
  EXPECT_EQ(1, edits().counters().connectors()) << "no new connector number";
}

TEST_F(Drawn, ADecisionsBranchesKeepTheOrderTheyWereDrawnIn) {
  for (Direction direction : {Direction::TopToBottom, Direction::LeftToRight}) {
    SCOPED_TRACE(direction == Direction::TopToBottom ? "top to bottom" : "left to right");
    // The branch targets stand in the reverse of the order their connectors are drawn in.
    const NodeId choice = block(NodeKind::Decision, 2000, 600);
    const NodeId third = block(NodeKind::Rectangle, 200, 3000), second = block(NodeKind::Rectangle, 2000, 3000);
    const NodeId first = block(NodeKind::Rectangle, 3800, 3000);
    for (NodeId branch : {first, second, third}) join(choice, branch);
    ASSERT_EQ(TidyResult::Done, tidy(direction));

    const auto across = [&](NodeId node) {
      const engine::Box box = model().node(node)->box();
      return direction == Direction::TopToBottom ? box.left : box.top;
    };
    EXPECT_LT(across(first), across(second));
    EXPECT_LT(across(second), across(third));
    edits().remove(model().nodes(), model().edges());
  }
}

TEST_F(Drawn, AConnectorsConditionStaysWithItWhetherItIsRestyledOrOnlyMoved) {
  // Side by side, the twice-bent connector runs along an outline once they stand one above
  // the other, so the layout draws it straight; the straight one only follows its block.
  const NodeId a = block(NodeKind::Decision, 600, 600), b = block(NodeKind::Rectangle, 2600, 600);
  const NodeId c = block(NodeKind::Rectangle, 4000, 3000);
  const EdgeId restyled = join(a, b, 2), followed = join(a, c, 0);
  const std::string agreed = "同意 'yes'", refused = "驳回";
  ASSERT_EQ("", canvas.Modify("line_1.label='同意 ~'yes~'' line_2.label='驳回'"));
  const std::string before = saved();
  settle();

  ASSERT_EQ(TidyResult::Done, tidy());
  ASSERT_EQ(0, model().edge(restyled)->style) << "the twice-bent connector is drawn anew";
  ASSERT_EQ(0, model().edge(followed)->style) << "the straight connector keeps its style";
  ASSERT_NE(model().node(c)->box(), engine::Box::OfSize(4000, 3000, 500, 240)) << "and follows its block";
  EXPECT_EQ(agreed, canvas.Describe("line_1.label"));
  EXPECT_EQ(refused, canvas.Describe("line_2.label"));
  for (const char* other : {"line_1h", "line_1i", "line_1j", "line_2h"})
    EXPECT_EQ("", canvas.Describe(std::string(other) + ".label")) << "only the first segment carries it";

  // The saved file holds them, and undo gives back the drawing as it was, byte for byte.
  const std::string after = saved();
  EXPECT_NE(std::string::npos, after.find("驳回"));
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(before, saved());
}

TEST_F(Drawn, ASelectionIsLaidOutAloneClearOfTheOtherBlocks) {
  // A chain of three scattered blocks to lay out, and two blocks that stay: one joined to the
  // chain, one where the laid-out chain would otherwise go.
  const NodeId first = block(NodeKind::Rectangle, 1000, 1000), second = block(NodeKind::Rectangle, 2500, 2200);
  const NodeId third = block(NodeKind::Rectangle, 400, 3000);
  const NodeId joined = block(NodeKind::Ellipse, 4000, 300), in_the_way = block(NodeKind::Ellipse, 1000, 1500);
  join(first, second);
  join(second, third);
  join(joined, first, 1);
  const engine::Box joined_box = model().node(joined)->box(), in_the_way_box = model().node(in_the_way)->box();
  settle();

  ASSERT_EQ(TidyResult::Done, tidy(Direction::TopToBottom, {first, second, third}));
  EXPECT_EQ(joined_box, model().node(joined)->box());
  EXPECT_EQ(in_the_way_box, model().node(in_the_way)->box());
  std::vector<engine::Box> laid;
  for (NodeId id : {first, second, third}) laid.push_back(model().node(id)->box());
  for (const engine::Box& box : laid) {
    EXPECT_FALSE(overlap(box, joined_box));
    EXPECT_FALSE(overlap(box, in_the_way_box));
  }
  EXPECT_LE(laid[0].bottom, laid[1].top);
  EXPECT_LE(laid[1].bottom, laid[2].top);
  EXPECT_EQ(1u, canvas.HistorySteps());
}

TEST_F(Drawn, ALayoutGivenUpOrFailedWritesNothing) {
  const NodeId a = block(NodeKind::Rectangle, 3000, 600), b = block(NodeKind::Rectangle, 600, 2600);
  join(a, b, 2);
  const std::string before = saved();
  settle();
  const auto given_up = [](const LayoutGraph&) { return std::optional<LayoutResult>(); };
  const auto failed = [](const LayoutGraph&) { return std::optional<LayoutResult>(LayoutResult{}); };
  EXPECT_EQ(TidyResult::Cancelled, tidy_drawing(edits(), {}, given_up));
  EXPECT_EQ(TidyResult::Failed, tidy_drawing(edits(), {}, failed));
  EXPECT_EQ(before, saved());
  EXPECT_FALSE(canvas.CanUndo());
  EXPECT_EQ(0, changes);
}

}  // namespace
}  // namespace flow::layout
