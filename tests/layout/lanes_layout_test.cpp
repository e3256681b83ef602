// 整理布局 on a drawing with lanes: every block stays in its lane, the lanes keep their order
// and grow to hold what the layout put in them, and undo takes it all back.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/windowless_edits.h"
#include "core/kinds.h"
#include "core/lane_edits.h"
#include "core/lanes.h"
#include "engine/canvas.h"
#include "layout/tidy_drawing.h"

namespace flow::layout {
namespace {

class LanesLaidOut : public ::testing::Test {
 protected:
  LanesLaidOut() {
    EXPECT_EQ("", canvas.SetDataObject("d_flow_design_draw"));
    canvas.InsertRow(0);
    drawing.emplace(canvas);
  }
  Edits& edits() { return drawing->edits(); }
  const FlowModel& model() { return edits().model(); }
  // A block of 500 x 240 centred in lane `lane` at x.
  NodeId block_in(std::size_t lane, int x) {
    const Lane l = lanes_of(canvas)[lane];
    const std::int64_t middle = l.box.top + l.box.Height() / 2;
    return edits().add_block(kind_row(NodeKind::Rectangle),
                             engine::Box::OfSize(x, middle - 120, 500, 240));
  }
  std::string lane_title_of(NodeId node) {
    const std::vector<Lane> lanes = lanes_of(canvas);
    const int index = lane_index(lanes, lane_of_node(model(), lanes, node));
    return index < 0 ? std::string() : std::string(lanes[static_cast<std::size_t>(index)].title);
  }

  engine::Canvas canvas;
  std::optional<WindowlessEdits> drawing;
};

TEST_F(LanesLaidOut, EveryBlockStaysInItsLaneWhicheverDirectionIsAsked) {
  for (const Direction direction : {Direction::TopToBottom, Direction::LeftToRight}) {
    SCOPED_TRACE(direction == Direction::TopToBottom ? "top to bottom" : "left to right");
    canvas.SetDataObject("d_flow_design_draw");
    canvas.InsertRow(0);
    for (const char* title : {"申请人", "部门经理", "人事部"}) add_lane(edits(), title);
    // A flow that crosses the lanes and comes back, and a lane with a branch of three
    // blocks side by side in it, drawn in a heap.
    const NodeId a = block_in(0, 4000), b = block_in(1, 300), c = block_in(2, 2200);
    const NodeId d = block_in(0, 300), e = block_in(1, 900), f = block_in(1, 1500);
    edits().connect(a, b, 0);
    edits().connect(b, c, 0);
    edits().connect(c, d, 0);
    edits().connect(a, e, 0);
    edits().connect(a, f, 0);
    edits().connect(e, c, 0);
    const std::map<NodeId, std::string> lanes_before = {
        {a, "申请人"}, {b, "部门经理"}, {c, "人事部"}, {d, "申请人"}, {e, "部门经理"}, {f, "部门经理"}};
    for (const auto& [node, title] : lanes_before) ASSERT_EQ(lane_title_of(node), title);
    const std::vector<Lane> before = lanes_of(canvas);
    std::vector<engine::Box> lane_boxes;
    for (const Lane& lane : before) lane_boxes.push_back(lane.box);

    ASSERT_EQ(tidy_drawing(edits(), {direction, 100, {}}), TidyResult::Done);
    for (const auto& [node, title] : lanes_before) EXPECT_EQ(lane_title_of(node), title) << model().name_of(node);
    const std::vector<Lane> after = lanes_of(canvas);
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t l = 0; l < after.size(); ++l) {
      EXPECT_EQ(after[l].id, before[l].id) << "the lanes keep their order";
      EXPECT_GE(after[l].box.Height(), before[l].box.Height());
      if (l > 0) EXPECT_EQ(after[l].box.top, after[l - 1].box.bottom) << "lanes that touched still touch";
    }
    // Every block lies wholly inside its lane.
    for (const auto& [node, title] : lanes_before) {
      const engine::Box box = model().node(node)->box();
      const int index = lane_index(after, lane_of_node(model(), after, node));
      ASSERT_GE(index, 0);
      const engine::Box& lane = after[static_cast<std::size_t>(index)].box;
      EXPECT_TRUE(box.left >= lane.left + engine::kLaneHeaderWidth && box.right <= lane.right &&
                  box.top >= lane.top && box.bottom <= lane.bottom)
          << model().name_of(node);
    }
    // One step.
    canvas.Undo();
    const std::vector<Lane> undone = lanes_of(canvas);
    for (std::size_t l = 0; l < undone.size(); ++l) EXPECT_EQ(undone[l].box, lane_boxes[l]);
    for (const auto& [node, title] : lanes_before) EXPECT_EQ(lane_title_of(node), title);
  }
}

}  // namespace
}  // namespace flow::layout
