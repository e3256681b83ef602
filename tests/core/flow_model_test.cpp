// The typed model over a real canvas: nodes and edges as the canvas objects' names and tags
// say, kept in step by the canvas's changes alone, through edits by hand, undo and redo, and
// an opened drawing.

#include "core/flow_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/connector_tag.h"
#include "tests/core/model_canvas.h"

namespace flow::testing {
namespace {

std::vector<int> numbers(const std::vector<EdgeId>& edges) {
  std::vector<int> out;
  for (EdgeId edge : edges) out.push_back(edge.value);
  return out;
}

TEST(FirstSegment, OnlyAConnectorsFirstSegmentCounts) {
  struct Case {
    const char* name;
    int number;
  };
  const Case cases[] = {{"line_1", 1},     {"line_120", 120}, {"line_1a", 0},  {"line_1h", 0},
                        {"line_01", 0},    {"line_", 0},      {"lines_1", 0},  {"oval_1", 0},
                        {"line_99999999", 99999999},          {"line_9999999999", 0}};
  for (const Case& c : cases) EXPECT_EQ(first_segment_number(c.name), c.number) << c.name;
}

TEST_F(ModelCanvas, ABlockAndItsCaptionAreOneNodeAndOtherNamesNone) {
  shape("oval_1", "ellipse", 100, 100, 600, 300);
  shape("p_2", "bitmap", 1000, 100, 600, 300);
  text("text_3", 100, 900, 300, 100);
  const NodeId oval = model.node_named("oval_1");
  ASSERT_TRUE(oval);
  EXPECT_EQ(model.node_named("oval_1_text"), oval);
  EXPECT_NE(model.node_named("p_2"), oval);
  for (const char* none : {"line_1", "line_1h", "sizing_grid", "grid_line3", "resize_lt", "dummy", ""})
    EXPECT_FALSE(model.node_named(none)) << none;

  const std::optional<Node> node = model.node(oval);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->kind->kind, NodeKind::Ellipse);
  EXPECT_EQ(node->name, "oval_1");
  EXPECT_EQ(node->text->name, "oval_1_text");
  EXPECT_EQ(node->box(), (engine::Box{100, 100, 700, 400}));
  const std::optional<Node> note = model.node(model.node_named("text_3"));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text, note->shape) << "a text block shows its own text";
  EXPECT_EQ(model.nodes(), (std::vector<NodeId>{oval, model.node_named("p_2"), note->id}))
      << "in creation order, captions not counted";
}

TEST_F(ModelCanvas, EdgesInAndOutAndAtAPoint) {
  shape("oval_1", "ellipse", 100, 100, 600, 300);
  shape("r_2", "rectangle", 1500, 100, 600, 300);
  connector(1, "oval_1", "r_2", 0, {700, 250, 1500, 250});
  connector(2, "r_2", "oval_1_text", 1, {1800, 400, 400, 400});  // ends at the caption
  connector(3, "r_2", "r_9", 0, {1800, 100, 3000, 100});         // r_9 is no block
  const NodeId oval = model.node_named("oval_1"), rect = model.node_named("r_2");
  EXPECT_EQ(numbers(model.edges_of(oval)), (std::vector<int>{1, 2}));
  EXPECT_EQ(numbers(model.edges_out_of(oval)), (std::vector<int>{1}));
  EXPECT_EQ(numbers(model.edges_into(oval)), (std::vector<int>{2}));
  EXPECT_EQ(numbers(model.edges_out_of(rect)), (std::vector<int>{2, 3}));
  const std::optional<Edge> dangling = model.edge(EdgeId{3});
  ASSERT_TRUE(dangling);
  EXPECT_EQ(dangling->from, rect);
  EXPECT_FALSE(dangling->to) << "the tag names no block";
  EXPECT_EQ(dangling->end, "r_9");
  EXPECT_EQ(model.edge(EdgeId{2})->style, 1);
  EXPECT_EQ(model.segments(EdgeId{1}).size(), 4u);

  EXPECT_EQ(model.node_at(400, 250), oval) << "the caption lies over the shape's middle";
  EXPECT_EQ(model.node_at(150, 250), oval);
  EXPECT_FALSE(model.node_at(1000, 900));
  EXPECT_EQ(model.edge_at(1100, 251, 2), EdgeId{1});
  EXPECT_EQ(model.edge_of_segment("line_2j"), EdgeId{2});
  EXPECT_FALSE(model.edge_at(1100, 600, 2));
}

TEST_F(ModelCanvas, UndoAndRedoKeepNodesAndEdgesRight) {
  shape("oval_1", "ellipse", 100, 100, 600, 300);
  shape("r_2", "rectangle", 1500, 100, 600, 300);
  connector(1, "oval_1", "r_2", 0, {700, 250, 1500, 250});
  canvas.ClearHistory();
  const NodeId oval = model.node_named("oval_1");
  ASSERT_EQ(numbers(model.edges_of(oval)), (std::vector<int>{1}));

  // One step: the block, its caption and its connector go; a new connector comes.
  canvas.BeginStep("delete");
  run("destroy oval_1 destroy oval_1_text destroy line_1 destroy line_1h destroy line_1i "
      "destroy line_1j");
  connector(2, "r_2", "oval_1", 0, {1500, 250, 700, 250});
  canvas.EndStep();
  EXPECT_FALSE(model.node(oval));
  EXPECT_FALSE(model.edge(EdgeId{1}));
  EXPECT_EQ(numbers(model.edges_of(oval)), (std::vector<int>{2})) << "a tag may name a block that is gone";

  ASSERT_TRUE(canvas.Undo());
  ASSERT_TRUE(model.node(oval)) << "the same node is back";
  EXPECT_EQ(numbers(model.edges_of(oval)), (std::vector<int>{1}));
  EXPECT_EQ(numbers(model.edges()), (std::vector<int>{1}));

  ASSERT_TRUE(canvas.Redo());
  EXPECT_FALSE(model.node(oval));
  EXPECT_EQ(numbers(model.edges()), (std::vector<int>{2}));

  // A retagged connector, undone.
  run("line_2.tag='r_2|r_2@0'");
  EXPECT_TRUE(model.edges_of(oval).empty());
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(numbers(model.edges_of(oval)), (std::vector<int>{2}));
}

TEST_F(ModelCanvas, MovedNodesAreThoseWhoseShapeCaptionOrTextMoved) {
  shape("oval_1", "ellipse", 100, 100, 600, 300);
  shape("r_2", "rectangle", 1500, 100, 600, 300);
  text("text_3", 100, 900, 300, 100);
  connector(1, "oval_1", "r_2", 0, {700, 250, 1500, 250});
  model.forget_moved();
  run("r_2_text.x=1700 oval_1.width=900 line_1.x2=1600 text_3.y=1000 oval_1.x=150");
  run("r_2.brush.color=255");  // no move
  EXPECT_EQ(model.take_moved(), (std::vector<MovedNode>{{model.node_named("r_2"), false, true},
                                                         {model.node_named("oval_1"), true, false},
                                                         {model.node_named("text_3"), true, false}}))
      << "in the order they first moved, with the part that did";
  EXPECT_TRUE(model.take_moved().empty()) << "taken once";
  ASSERT_TRUE(canvas.Undo());
  EXPECT_TRUE(model.take_moved().empty()) << "a colour taken back moves nothing";
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(model.take_moved().size(), 3u) << "what undo moves counts as well";
}

// Connectors by number, the tag scan the index replaces: for every name, every first segment
// 1 to `count` whose tag names it.
class ModelFollowsEveryChange : public ModelCanvas {
 protected:
  std::mt19937 random{1224};
  std::vector<std::string> blocks;
  int count = 0;

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  const std::string& AnyBlock() {
    return blocks[static_cast<std::size_t>(Uniform(0, static_cast<int>(blocks.size()) - 1))];
  }

  void SetUp() override {
    ModelCanvas::SetUp();
    for (int k = 1; k <= 30; ++k) {
      blocks.push_back((k % 2 ? "oval_" : "r_") + std::to_string(k));
      shape(blocks.back(), k % 2 ? "ellipse" : "rectangle", 100 + (k % 6) * 700,
            100 + (k / 6) * 500, 500, 240);
    }
    // A name that only begins like another (oval_1 and oval_11), and a tag-like caption.
    blocks.push_back("oval_1_text");
  }

  std::vector<int> scanned(const std::string& object) const {
    std::vector<int> found;
    for (int i = 1; i <= count; ++i) {
      const line_tag tag = parse_line_tag_text(canvas.Describe(segment_name(i, 0) + ".tag"));
      if (tag.is_start_object == object || tag.is_end_object == object) found.push_back(i);
    }
    return found;
  }

  void ExpectSameAsTheScan(const char* when) {
    for (const std::string& block : blocks) {
      std::vector<int> indexed;
      for (int i : numbers(model.edges_naming({block})))
        if (i <= count) indexed.push_back(i);
      ASSERT_EQ(indexed, scanned(block)) << when << ": " << block;
    }
  }

  // One change of the connectors: drawn anew, deleted, its tag assigned by hand, a hand-made
  // object named like a first segment, or one destroyed.
  void ChangeSomething() {
    switch (Uniform(0, 6)) {
      case 0:
      case 1: {
        // As the designer draws one: the next number, though a hand-made object may hold it.
        const int style = Uniform(0, 2);
        const std::string tag = line_tag_value(AnyBlock(), AnyBlock(), style);
        ++count;
        for (int code : segment_codes(style))
          canvas.Modify("create line(band=detail name=" + segment_name(count, code) + " tag='" + tag + "')");
        break;
      }
      case 2:
        if (count > 0) {
          const int n = Uniform(1, count);
          for (int code : segment_codes(2)) canvas.Modify("destroy " + segment_name(n, code));
        }
        break;
      case 3:
        if (count > 0)
          canvas.Modify(segment_name(Uniform(1, count), 0) + ".tag='" + AnyBlock() + "|" +
                        AnyBlock() + "@" + std::to_string(Uniform(0, 2)) + "'");
        break;
      case 4:
        canvas.Modify("create text(band=detail name=line_" + std::to_string(Uniform(1, count + 3)) +
                      " tag='" + AnyBlock() + "')");
        break;
      case 5: canvas.Modify("destroy line_" + std::to_string(Uniform(1, count + 3))); break;
      default:
        // A tag without its separators, or with a line break inside.
        if (count > 0)
          canvas.Modify(segment_name(Uniform(1, count), 0) + ".tag='" + AnyBlock() +
                        (Uniform(0, 1) ? "~n" : "") + "'");
    }
  }
};

TEST_F(ModelFollowsEveryChange, FindsWhatTheTagScanFinds) {
  for (int round = 0; round < 20; ++round) {
    for (int change = 0; change < 25; ++change) ChangeSomething();
    ExpectSameAsTheScan("after changes");
    if (HasFatalFailure()) return;
  }
}

TEST_F(ModelFollowsEveryChange, ReadsAnOpenedDrawingWhenFirstAsked) {
  for (int change = 0; change < 120; ++change) ChangeSomething();
  const TestFolder folder("flow_model");
  const std::string path = folder.file("model_test.psr");
  ASSERT_EQ(canvas.SaveAs(path), "");
  ExpectSameAsTheScan("before opening");
  if (HasFatalFailure()) return;
  // Another drawing first, so that nothing of the old one could be left over.
  ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
  EXPECT_TRUE(model.edges_naming({blocks[0]}).empty());
  EXPECT_TRUE(model.nodes().empty());
  ASSERT_EQ(canvas.SetDataObject(path), "");
  ExpectSameAsTheScan("opened");
  if (HasFatalFailure()) return;
  EXPECT_EQ(model.nodes().size(), 30u);
  for (int change = 0; change < 60; ++change) ChangeSomething();
  ExpectSameAsTheScan("opened and changed");
}

}  // namespace
}  // namespace flow::testing
