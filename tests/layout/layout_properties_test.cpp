// What the layout promises, checked on every drawing of the table in both directions: no two
// objects overlap, the flow runs in the chosen direction and loops against it, a decision's
// branches keep their drawn order, no connector crosses a block where a style could avoid
// it, every block is on the grid and the flow starts where it did, and a second layout
// changes nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "layout/grid_placement.h"
#include "layout/layered_layout.h"
#include "layout/node_roles.h"
#include "tests/layout/layout_fixtures.h"

namespace flow::layout {
namespace {

using testing::Drawing;

struct DrawingCase {
  const char* name;
  Drawing (*make)();
};

const DrawingCase kDrawings[] = {
    {"chain", testing::chain_of_five},
    {"fork_and_join", testing::fork_and_join},
    {"decision", testing::decision_with_three_branches},
    {"nested_decisions", testing::nested_decisions},
    {"loop_with_exit", testing::loop_with_an_exit},
    {"two_processes", testing::two_separate_processes},
    {"random_200", testing::random_two_hundred},
    {"notes", testing::with_notes},
};

class LaidOut : public ::testing::TestWithParam<std::tuple<DrawingCase, Direction>> {
 protected:
  void SetUp() override {
    graph = std::get<0>(GetParam()).make().graph;
    graph.direction = std::get<1>(GetParam());
    result = lay_out(graph);
    ASSERT_EQ(graph.nodes.size(), result.boxes.size()) << "dot gave up";
    ASSERT_EQ(graph.edges.size(), result.edges.size());
  }
  bool top_to_bottom() const { return graph.direction == Direction::TopToBottom; }
  // Where a box begins and ends along the flow.
  std::int64_t flow_start(const engine::Box& b) const { return top_to_bottom() ? b.top : b.left; }
  std::int64_t flow_end(const engine::Box& b) const { return top_to_bottom() ? b.bottom : b.right; }
  std::int64_t across_middle(const engine::Box& b) const {
    return top_to_bottom() ? b.left + b.Width() / 2 : b.top + b.Height() / 2;
  }
  bool joins_flow(const LayoutEdge& e) const {
    const NodeRoles roles = assign_roles(graph);
    return roles.role[e.from] == Role::Flow && roles.role[e.to] == Role::Flow;
  }

  LayoutGraph graph;
  LayoutResult result;
};

TEST_P(LaidOut, NoTwoObjectsOverlap) {
  for (std::size_t a = 0; a < result.boxes.size(); ++a)
    for (std::size_t b = a + 1; b < result.boxes.size(); ++b)
      EXPECT_FALSE(overlap(result.boxes[a], result.boxes[b]))
          << a << " " << testing::describe(result.boxes[a]) << " and " << b << " "
          << testing::describe(result.boxes[b]);
}

TEST_P(LaidOut, ConnectorsRunWithTheFlowAndLoopsAgainstIt) {
  int back_edges = 0;
  for (std::size_t i = 0; i < graph.edges.size(); ++i) {
    const LayoutEdge& e = graph.edges[i];
    if (e.from == e.to || !joins_flow(e)) continue;
    const engine::Box& from = result.boxes[e.from];
    const engine::Box& to = result.boxes[e.to];
    if (result.edges[i].back_edge) {
      ++back_edges;
      EXPECT_LE(flow_end(to), flow_start(from)) << "back edge " << i << " runs with the flow";
    } else {
      EXPECT_LE(flow_end(from), flow_start(to)) << "edge " << i << " does not run with the flow";
    }
    // The arrow head never points back against the flow on a forward connector.
    const ConnectorRoute route = connector_route(result.edges[i].style, from, to);
    const RoutePoint base = route.points[route.points.size() - 2], tip = route.points.back();
    const int along = top_to_bottom() ? tip.y - base.y : tip.x - base.x;
    if (!result.edges[i].back_edge) {
      EXPECT_GE(along, 0) << "edge " << i;
    }
  }
  const std::string name = std::get<0>(GetParam()).name;
  if (name == "loop_with_exit") {
    EXPECT_EQ(1, back_edges);
  } else if (name != "random_200") {
    EXPECT_EQ(0, back_edges);
  }
}

TEST_P(LaidOut, DecisionBranchesKeepTheirDrawnOrder) {
  for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
    if (graph.nodes[n].kind != LayoutKind::Decision) continue;
    std::vector<std::int64_t> across;
    for (std::size_t i = 0; i < graph.edges.size(); ++i) {
      const LayoutEdge& e = graph.edges[i];
      if (e.from == n && e.to != n && !result.edges[i].back_edge)
        across.push_back(across_middle(result.boxes[e.to]));
    }
    for (std::size_t k = 1; k < across.size(); ++k)
      EXPECT_LT(across[k - 1], across[k]) << "branch " << k << " of decision " << n;
  }
}

TEST_P(LaidOut, NoConnectorCrossesABlockWhereAStyleAvoidsIt) {
  int clear = 0;
  for (std::size_t i = 0; i < graph.edges.size(); ++i) {
    const LayoutEdge& e = graph.edges[i];
    if (e.from == e.to) continue;
    const engine::Box& from = result.boxes[e.from];
    const engine::Box& to = result.boxes[e.to];
    const int chosen = testing::crossings(result.edges[i].style, from, to, result.boxes);
    EXPECT_EQ(chosen == 0, result.edges[i].clear) << "edge " << i;
    for (int style = 0; style < 3; ++style)
      EXPECT_LE(chosen, testing::crossings(style, from, to, result.boxes))
          << "edge " << i << " drawn in style " << result.edges[i].style << ", style " << style
          << " crosses fewer blocks";
    clear += result.edges[i].clear;
  }
  // Where every connector joins neighbouring ranks, every one finds a clear style; loops and
  // connectors that skip a rank may find none.
  const std::string name = std::get<0>(GetParam()).name;
  if (name != "random_200" && name != "loop_with_exit" && name != "nested_decisions") {
    EXPECT_EQ(static_cast<int>(graph.edges.size()), clear);
  }
}

TEST_P(LaidOut, BlocksStandOnTheGridFromTheCornerTheyStartedAt) {
  const NodeRoles roles = assign_roles(graph);
  std::vector<engine::Box> before, after;
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
    before.push_back(graph.nodes[i].box);
    after.push_back(result.boxes[i]);
    EXPECT_EQ(graph.nodes[i].box.Width(), result.boxes[i].Width());
    EXPECT_EQ(graph.nodes[i].box.Height(), result.boxes[i].Height());
    if (roles.role[i] == Role::Fixed) {
      EXPECT_EQ(graph.nodes[i].box, result.boxes[i]) << "object " << i << " joined to nothing moved";
    } else {
      EXPECT_EQ(0, result.boxes[i].left % graph.grid) << i;
      EXPECT_EQ(0, result.boxes[i].top % graph.grid) << i;
    }
  }
  EXPECT_EQ(testing::boxes_corner(before), testing::boxes_corner(after));
}

TEST_P(LaidOut, ASecondLayoutChangesNothing) {
  LayoutGraph again = graph;
  for (std::size_t i = 0; i < again.nodes.size(); ++i) again.nodes[i].box = result.boxes[i];
  for (std::size_t i = 0; i < again.edges.size(); ++i) again.edges[i].style = result.edges[i].style;
  const LayoutResult second = lay_out(again);
  EXPECT_EQ(result.boxes, second.boxes);
  for (std::size_t i = 0; i < again.edges.size(); ++i)
    EXPECT_EQ(result.edges[i].style, second.edges[i].style) << "edge " << i;
}

TEST_P(LaidOut, TheSameGraphGivesTheSameLayout) {
  const LayoutResult again = lay_out(graph);
  EXPECT_EQ(result.boxes, again.boxes);
  for (std::size_t i = 0; i < graph.edges.size(); ++i)
    EXPECT_EQ(result.edges[i].style, again.edges[i].style) << "edge " << i;
}

std::string case_name(const ::testing::TestParamInfo<LaidOut::ParamType>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == Direction::TopToBottom ? "_TB" : "_LR");
}

INSTANTIATE_TEST_SUITE_P(Drawings, LaidOut,
                         ::testing::Combine(::testing::ValuesIn(kDrawings),
                                            ::testing::Values(Direction::TopToBottom,
                                                              Direction::LeftToRight)),
                         case_name);

}  // namespace
}  // namespace flow::layout
