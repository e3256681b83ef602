// The layout's parts and its promises about notes, objects joined to nothing and groups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/back_edges.h"
#include "layout/cancellable_layout.h"
#include "layout/connector_styles.h"
#include "layout/grid_placement.h"
#include "layout/layered_layout.h"
#include "tests/layout/layout_fixtures.h"

namespace flow::layout {
namespace {

using testing::box;
using testing::Drawing;

TEST(GridSnap, GoesToTheNearestStepAsTheDesignerSnaps) {
  struct Case {
    int value, grid, snapped;
  } cases[] = {{0, 100, 0},     {149, 100, 100}, {150, 100, 200}, {250, 100, 300},
               {-30, 100, 0},   {-50, 100, 0},   {-70, 100, 0},   {-150, 100, -100},
               {1234, 0, 1234}, {1234, -5, 1234}, {37, 1, 37}};
  for (const Case& c : cases)
    EXPECT_EQ(c.snapped, snap_to_grid(c.value, c.grid)) << c.value << " on a grid of " << c.grid;
}

TEST(LegCrossing, ThroughTheInsideCrossesAndOnTheOutlineRunsAlong) {
  const engine::Box block = box(100, 100, 200, 100);
  struct Case {
    RoutePoint a, b;
    bool crosses, along;
    const char* what;
  } cases[] = {
      {{0, 150}, {400, 150}, true, false, "straight through"},
      {{150, 0}, {150, 50}, false, false, "stops short"},
      {{100, 0}, {100, 400}, false, true, "along the left edge and past it"},
      {{0, 200}, {400, 200}, false, true, "along the bottom edge and past it"},
      {{0, 0}, {400, 400}, true, false, "diagonal through"},
      {{0, 200}, {100, 100}, false, false, "touching a corner"},
      {{200, 150}, {200, 150}, true, false, "a point inside"},
      {{150, 0}, {150, 100}, false, false, "ends on the top edge"},
      {{150, 0}, {150, 101}, true, false, "just into the top"},
      {{0, 100}, {150, 100}, false, true, "onto the top edge"},
      {{300, 150}, {300, 120}, false, true, "up the right edge"},
      {{0, 200}, {100, 200}, false, false, "ends at the bottom left corner"},
      {{120, 99}, {280, 99}, false, false, "just above the top edge"},
      {{280, 200}, {120, 200}, false, true, "back along the bottom edge"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.crosses, crosses_inside(c.a, c.b, block)) << c.what;
    EXPECT_EQ(c.along, runs_along_edge(c.a, c.b, block)) << c.what;
    EXPECT_EQ(c.crosses || c.along, leg_meets_box(c.a, c.b, block)) << c.what;
  }
}

TEST(Obstacles, CountsEachBlockOnce) {
  // Three blocks in a row; a straight route from the first to the third passes the second.
  const std::vector<engine::Box> boxes{box(0, 0, 200, 100), box(400, 0, 200, 100), box(800, 0, 200, 100)};
  const Obstacles obstacles(boxes);
  EXPECT_EQ(1, obstacles.crossed_by(connector_route(0, boxes[0], boxes[2])));
  EXPECT_EQ(0, obstacles.crossed_by(connector_route(0, boxes[0], boxes[1])));
  // A two-bend route doubling back through its own start block counts it.
  const std::vector<engine::Box> apart{box(1000, 0, 200, 100), box(0, 500, 200, 100)};
  EXPECT_EQ(1, Obstacles(apart).crossed_by(connector_route(2, apart[0], apart[1])));
}

TEST(BackEdges, AreTheLinksThatLeadBackOnTheWayFromTheStarts) {
  struct Case {
    const char* what;
    std::size_t nodes;
    std::vector<Link> links;
    std::vector<bool> back;
  } cases[] = {
      {"chain", 3, {{0, 1}, {1, 2}}, {false, false}},
      {"loop back to the second", 4, {{0, 1}, {1, 2}, {2, 3}, {3, 1}}, {false, false, false, true}},
      // The start is the block without a predecessor even when it was drawn last.
      {"start drawn last", 3, {{0, 1}, {1, 0}, {2, 0}}, {false, true, false}},
      {"closed loop without a start", 3, {{0, 1}, {1, 2}, {2, 0}}, {false, false, true}},
      {"a join is no loop", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {false, false, false, false}},
      {"a block to itself", 2, {{0, 0}, {0, 1}}, {false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.back, find_back_edges(c.nodes, c.links)) << c.what;
}

TEST(BackEdges, ALongChainNeedsNoDeepCallStack) {
  std::vector<Link> links;
  const std::size_t n = 200000;
  for (std::size_t i = 0; i + 1 < n; ++i) links.push_back({i, i + 1});
  links.push_back({n - 1, 0});
  const std::vector<bool> back = find_back_edges(n, links);
  EXPECT_TRUE(back.back());
  EXPECT_EQ(1, std::count(back.begin(), back.end(), true));
}

// Where a note stands against its block: the same rank, next to it on the side it was drawn.
void expect_beside(const engine::Box& note, const engine::Box& block, Direction direction,
                   bool before, const std::string& what) {
  SCOPED_TRACE(what);
  if (direction == Direction::TopToBottom) {
    EXPECT_EQ(note.top + note.Height() / 2, block.top + block.Height() / 2);
    if (before) {
      EXPECT_LE(note.right, block.left);
    } else {
      EXPECT_GE(note.left, block.right);
    }
  } else {
    EXPECT_EQ(note.left + note.Width() / 2, block.left + block.Width() / 2);
    if (before) {
      EXPECT_LE(note.bottom, block.top);
    } else {
      EXPECT_GE(note.top, block.bottom);
    }
  }
}

TEST(Notes, StayBesideTheirBlockOnTheSideTheyWereDrawn) {
  // In a group too, where dot on its own may put a note left to right on the other side.
  for (bool in_a_group : {false, true})
  for (Direction direction : {Direction::TopToBottom, Direction::LeftToRight}) {
    SCOPED_TRACE(in_a_group ? "in a group" : "in no group");
    Drawing d;
    const auto blocks = d.chain(3);
    if (in_a_group) {
      d.graph.groups = 1;
      for (auto b : blocks) d.graph.nodes[b].group = 0;
    }
    const engine::Box middle = d.graph.nodes[blocks[1]].box;
    const auto before = d.at(LayoutKind::TextBlock, box(middle.left - 900, middle.top - 900, 300, 100));
    const auto after = d.at(LayoutKind::TextBlock, box(middle.left + 900, middle.top + 900, 300, 100));
    d.join(before, blocks[1]);
    d.join(blocks[1], after);
    d.graph.direction = direction;
    const LayoutResult result = lay_out(d.graph);
    ASSERT_EQ(d.graph.nodes.size(), result.boxes.size());
    expect_beside(result.boxes[before], result.boxes[blocks[1]], direction, true, "the note drawn before");
    expect_beside(result.boxes[after], result.boxes[blocks[1]], direction, false, "the note drawn after");
    EXPECT_TRUE(result.edges[2].clear && result.edges[3].clear) << "the notes' connectors";
  }
}

TEST(ObjectsJoinedToNothing, KeepTheirPlacesAndTheFlowGoesPastThem) {
  // A note and a picture joined to nothing stand where the flow would start.
  for (Direction direction : {Direction::TopToBottom, Direction::LeftToRight}) {
    Drawing d;
    const auto blocks = d.chain(4);
    for (auto b : blocks) {
      d.graph.nodes[b].box.left += 2000;
      d.graph.nodes[b].box.right += 2000;
    }
    d.graph.nodes[blocks[0]].box = box(1000, 700, 500, 300);  // the flow starts at (1000, 700)
    const auto note = d.at(LayoutKind::TextBlock, box(1000, 1300, 300, 100));
    const auto picture = d.at(LayoutKind::Picture, box(1100, 1600, 500, 200));
    d.graph.direction = direction;
    const LayoutResult result = lay_out(d.graph);
    ASSERT_EQ(d.graph.nodes.size(), result.boxes.size());
    EXPECT_EQ(d.graph.nodes[note].box, result.boxes[note]);
    EXPECT_EQ(d.graph.nodes[picture].box, result.boxes[picture]);
    for (auto b : blocks) {
      EXPECT_FALSE(overlap(result.boxes[b], result.boxes[note])) << testing::describe(result.boxes[b]);
      EXPECT_FALSE(overlap(result.boxes[b], result.boxes[picture])) << testing::describe(result.boxes[b]);
    }
    // The drawing still starts at its corner: the note's left edge and the flow's top.
    const engine::Box corner = testing::boxes_corner(result.boxes);
    EXPECT_EQ(1000, corner.left);
    EXPECT_EQ(700, corner.top);
  }
}

TEST(Groups, StayInBandsSideBySideInTheirOrder) {
  for (Direction direction : {Direction::TopToBottom, Direction::LeftToRight}) {
    Drawing d;
    const auto blocks = d.chain(6);
    // Lanes taking turns along the chain: 0, 1, 0, 1, 2, 2.
    const int lanes[] = {0, 1, 0, 1, 2, 2};
    for (std::size_t i = 0; i < blocks.size(); ++i) d.graph.nodes[blocks[i]].group = lanes[i];
    d.graph.groups = 3;
    d.graph.direction = direction;
    const LayoutResult result = lay_out(d.graph);
    ASSERT_EQ(3u, result.bands.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const Band band = result.bands[lanes[i]];
      const engine::Box& b = result.boxes[blocks[i]];
      const std::int64_t from = direction == Direction::TopToBottom ? b.left : b.top;
      const std::int64_t to = direction == Direction::TopToBottom ? b.right : b.bottom;
      EXPECT_LE(band.from, from) << i;
      EXPECT_GE(band.to, to) << i;
    }
    // Side by side, in the groups' order.
    EXPECT_LE(result.bands[0].to, result.bands[1].from);
    EXPECT_LE(result.bands[1].to, result.bands[2].from);
  }
}

// Lanes drawn before the layout: bands given across the flow, one per group.
class FixedBands : public ::testing::TestWithParam<Direction> {
 protected:
  Direction direction() const { return GetParam(); }
  bool flow_down() const { return direction() == Direction::TopToBottom; }
  std::int64_t from(const engine::Box& b) const { return flow_down() ? b.left : b.top; }
  std::int64_t to(const engine::Box& b) const { return flow_down() ? b.right : b.bottom; }
  std::int64_t along(const engine::Box& b) const { return flow_down() ? b.top : b.left; }
  // A band across the flow, as wide as `blocks` blocks of the fixtures' size side by side.
  Band band(std::int64_t start, int blocks) const {
    return {start, start + blocks * (flow_down() ? 500 : 300) + 400};
  }
  LayoutResult lay_out_in(Drawing& d, std::vector<Band> bands) {
    d.graph.direction = direction();
    d.graph.groups = bands.size();
    d.graph.fixed_bands = std::move(bands);
    return lay_out(d.graph);
  }
  // No two boxes of the result overlap, and all lie on the grid.
  void expect_apart_on_the_grid(const LayoutResult& result, int grid) {
    for (std::size_t i = 0; i < result.boxes.size(); ++i) {
      EXPECT_EQ(0, result.boxes[i].left % grid) << testing::describe(result.boxes[i]);
      EXPECT_EQ(0, result.boxes[i].top % grid) << testing::describe(result.boxes[i]);
      for (std::size_t j = i + 1; j < result.boxes.size(); ++j)
        EXPECT_FALSE(overlap(result.boxes[i], result.boxes[j]))
            << testing::describe(result.boxes[i]) << " and " << testing::describe(result.boxes[j]);
    }
  }
};

TEST_P(FixedBands, EachGroupLiesInsideItsOwnBandAndTheFlowKeepsItsStartAlongIt) {
  struct Case {
    bool picture_in_the_way;
    const char* what;
  } cases[] = {{false, "nothing in the way"}, {true, "a picture joined to nothing where the flow starts"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    const auto blocks = d.chain(6);
    const int lanes[] = {0, 1, 0, 1, 2, 2};
    for (std::size_t i = 0; i < blocks.size(); ++i) d.graph.nodes[blocks[i]].group = lanes[i];
    const std::int64_t start = along(testing::boxes_corner([&] {
      std::vector<engine::Box> drawn;
      for (auto b : blocks) drawn.push_back(d.graph.nodes[b].box);
      return drawn;
    }()));
    std::size_t picture = 0;
    if (c.picture_in_the_way) {
      // Inside the first band, at the flow's start.
      picture = flow_down() ? d.at(LayoutKind::Picture, box(2100, start, 300, 200))
                            : d.at(LayoutKind::Picture, box(start, 2100, 300, 200));
    }
    const std::vector<Band> bands = {band(2000, 2), band(3500, 2), band(5000, 3)};
    const LayoutResult result = lay_out_in(d, bands);
    ASSERT_EQ(d.graph.nodes.size(), result.boxes.size());

    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const engine::Box& b = result.boxes[blocks[i]];
      EXPECT_GE(from(b), bands[lanes[i]].from + d.graph.grid) << "block " << i << " at " << testing::describe(b);
      EXPECT_LE(to(b), bands[lanes[i]].to) << "block " << i << " at " << testing::describe(b);
      if (i > 0) EXPECT_GT(along(b), along(result.boxes[blocks[i - 1]])) << "block " << i << " against the flow";
    }
    for (std::size_t g = 0; g < bands.size(); ++g) {
      EXPECT_GE(result.bands[g].from, bands[g].from) << "band " << g;
      EXPECT_LE(result.bands[g].to, bands[g].to) << "band " << g;
    }
    expect_apart_on_the_grid(result, d.graph.grid);
    if (c.picture_in_the_way) {
      EXPECT_EQ(d.graph.nodes[picture].box, result.boxes[picture]);
      EXPECT_GT(along(result.boxes[blocks[0]]), start) << "the flow went on past the picture, along";
    } else {
      EXPECT_EQ(start, along(result.boxes[blocks[0]])) << "the flow starts where it did";
    }

    // Laid out again in the same bands, nothing moves.
    Drawing again = d;
    for (std::size_t i = 0; i < again.graph.nodes.size(); ++i) again.graph.nodes[i].box = result.boxes[i];
    EXPECT_EQ(result.boxes, lay_out(again.graph).boxes);
  }
}

TEST_P(FixedBands, AGroupTooWideForItsBandPushesTheNextAndSaysHowFarItReaches) {
  Drawing d;
  // Three branches side by side in a band room for one, then a chain in the next band.
  const auto fork = d.block();
  std::vector<std::size_t> wide{fork};
  for (int i = 0; i < 3; ++i) {
    wide.push_back(d.block());
    d.join(fork, wide.back());
  }
  const auto next = d.chain(2);
  d.join(wide[1], next[0]);
  for (auto b : wide) d.graph.nodes[b].group = 0;
  for (auto b : next) d.graph.nodes[b].group = 1;
  const std::vector<Band> bands = {band(1000, 1), band(1000 + band(0, 1).to, 1)};
  const LayoutResult result = lay_out_in(d, bands);
  ASSERT_EQ(2u, result.bands.size());

  EXPECT_GT(result.bands[0].to, bands[0].to) << "the group spills past its band";
  EXPECT_EQ(bands[0].from + d.graph.grid, result.bands[0].from) << "and still starts inside it";
  // The next group starts clear of where the first one's lane must now reach.
  EXPECT_GE(result.bands[1].from, result.bands[0].to + 2 * d.graph.grid);
  for (auto b : wide) EXPECT_LE(to(result.boxes[b]), result.bands[0].to);
  for (auto b : next) EXPECT_GE(from(result.boxes[b]), result.bands[1].from);
  expect_apart_on_the_grid(result, d.graph.grid);
}

TEST_P(FixedBands, BlocksOfNoGroupComeAfterTheLastBandAndANoteGoesWithItsBlock) {
  Drawing d;
  const auto blocks = d.chain(4);
  d.graph.nodes[blocks[0]].group = 0;
  d.graph.nodes[blocks[1]].group = 0;
  // A note of no group beside the first block, drawn after it across the flow.
  const engine::Box first = d.graph.nodes[blocks[0]].box;
  const auto note = flow_down() ? d.at(LayoutKind::TextBlock, box(first.right + 300, first.top, 300, 100))
                                : d.at(LayoutKind::TextBlock, box(first.left, first.bottom + 300, 300, 100));
  d.join(blocks[0], note);
  const std::vector<Band> bands = {band(1000, 3)};
  const LayoutResult result = lay_out_in(d, bands);
  ASSERT_EQ(d.graph.nodes.size(), result.boxes.size());

  for (auto b : {blocks[2], blocks[3]})
    EXPECT_GE(from(result.boxes[b]), bands[0].to + d.graph.grid) << testing::describe(result.boxes[b]);
  const engine::Box& placed_note = result.boxes[note];
  EXPECT_GE(from(placed_note), bands[0].from + d.graph.grid) << testing::describe(placed_note);
  EXPECT_LE(to(placed_note), bands[0].to) << testing::describe(placed_note);
  EXPECT_GE(from(placed_note), to(result.boxes[blocks[0]])) << "the note keeps its side";
  expect_apart_on_the_grid(result, d.graph.grid);
}

TEST_P(FixedBands, BandsNotOnePerGroupAreLeftAsIfNoneWereGiven) {
  Drawing d;
  const auto blocks = d.chain(4);
  for (std::size_t i = 0; i < blocks.size(); ++i) d.graph.nodes[blocks[i]].group = static_cast<int>(i % 2);
  d.graph.direction = direction();
  d.graph.groups = 2;
  const LayoutResult chosen = lay_out(d.graph);
  d.graph.fixed_bands = {band(5000, 2)};
  EXPECT_EQ(chosen.boxes, lay_out(d.graph).boxes);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, FixedBands,
                         ::testing::Values(Direction::TopToBottom, Direction::LeftToRight),
                         [](const ::testing::TestParamInfo<Direction>& info) {
                           return info.param == Direction::TopToBottom ? "TopToBottom" : "LeftToRight";
                         });

TEST(EmptyAndOdd, DrawingsWithoutAFlowComeBackAsTheyWere) {
  LayoutGraph empty;
  EXPECT_TRUE(lay_out(empty).boxes.empty());
  Drawing only_free;
  only_free.at(LayoutKind::TextBlock, box(30, 40, 300, 100));
  only_free.at(LayoutKind::Picture, box(500, 40, 300, 100));
  // A connector whose end names no node takes no part and keeps its style.
  only_free.graph.edges.push_back({0, 7, 2});
  const LayoutResult result = lay_out(only_free.graph);
  ASSERT_EQ(2u, result.boxes.size());
  EXPECT_EQ(only_free.graph.nodes[0].box, result.boxes[0]);
  EXPECT_EQ(only_free.graph.nodes[1].box, result.boxes[1]);
  ASSERT_EQ(1u, result.edges.size());
  EXPECT_EQ(2, result.edges[0].style);
}

TEST(CancellableLayout, AnswersTheLayoutOrNothingOnceCancelled) {
  const LayoutGraph graph = testing::decision_with_three_branches().graph;
  WorkProgress going_on;
  const std::optional<LayoutResult> laid = lay_out_unless_cancelled(graph, going_on);
  ASSERT_TRUE(laid.has_value());
  EXPECT_EQ(lay_out(graph).boxes, laid->boxes);
  // Given up: nothing comes back, and the layout that still ran keeps none from the next.
  WorkProgress cancelled;
  cancelled.cancel();
  EXPECT_FALSE(lay_out_unless_cancelled(graph, cancelled).has_value());
  const std::optional<LayoutResult> again = lay_out_unless_cancelled(graph, going_on);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(laid->boxes, again->boxes);
}

}  // namespace
}  // namespace flow::layout
