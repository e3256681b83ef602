// Lanes on the real engine through the designer: which lane holds a block, what each lane
// edit does to the lanes and their blocks, that each is one step undone and redone whole,
// and lanes saved and opened again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/lane_edits.h"
#include "core/lanes.h"
#include "core/object_kinds.h"
#include "tests/app/designer_fixture.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

class LanesTest : public DesignerTest {
 protected:
  Edits& edits() { return designer.edits(); }

  // Adds lanes named `titles`, from the top down; a lane that cannot be added stops the test.
  void addLanes(const std::vector<std::string>& titles) {
    for (const std::string& title : titles) require(static_cast<bool>(add_lane(edits(), title)), "no lane " + title);
  }
  // An ellipse block of 400 x 200 centred on (x, y); answers its name.
  std::string block(int x, int y) {
    designer.wf_create_oval_block(x, y, 400, 200, "2");
    const std::vector<NodeId> nodes = designer.model().nodes();
    require(!nodes.empty(), "no block placed");
    return designer.model().name_of(nodes.back());
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> result;
    for (const Lane& lane : lanes_of(canvas)) result.emplace_back(lane.title);
    return result;
  }
  LaneId laneTitled(const std::string& title) const {
    for (const Lane& lane : lanes_of(canvas))
      if (lane.title == title) return lane.id;
    require(false, "no lane " + title);
    return {};
  }
  // The title of the lane that holds block `name` ("" for none).
  std::string laneOf(const std::string& name) const {
    const std::vector<Lane> lanes = lanes_of(canvas);
    const LaneId id = lane_of_node(designer.model(), lanes, designer.model().node_named(name));
    for (const Lane& lane : lanes)
      if (lane.id == id) return std::string(lane.title);
    return "";
  }
  engine::Box boxOf(const std::string& name) const {
    const engine::Object* object = canvas.Find(name);
    require(object != nullptr, "no object " + name);
    return engine::FootprintOf(*object);
  }
  // Every lane's and every block's box, by name: the drawing as far as lanes concern it.
  std::map<std::string, engine::Box> layout() const {
    std::map<std::string, engine::Box> boxes;
    for (const Lane& lane : lanes_of(canvas)) boxes[std::string(lane.name)] = lane.box;
    for (NodeId id : designer.model().nodes()) boxes[designer.model().name_of(id)] = designer.model().node(id)->box();
    return boxes;
  }
  // Whether the first segment of connector 1 starts on block `from` and its last leg ends on
  // block `to` (widened a little for the pen).
  bool connectorJoins(const std::string& from, const std::string& to) const {
    const std::vector<const engine::Object*> segments = designer.model().segments(EdgeId{1});
    if (segments.empty()) return false;
    const engine::Object& first = *segments.front();
    const engine::Box start = boxOf(from).Widened(40), end = boxOf(to).Widened(40);
    bool reaches = false;
    for (const engine::Object* segment : segments)
      reaches = reaches || end.Contains(segment->x2, segment->y2);
    return start.Contains(first.x1, first.y1) && reaches;
  }
};

TEST_F(LanesTest, ABlockBelongsToTheLaneThatHoldsItsCentre) {
  addLanes({"申请人", "部门经理", "人事部"});
  const std::vector<Lane> lanes = lanes_of(canvas);
  ASSERT_EQ(lanes.size(), 3u);
  const engine::Box first = lanes[0].box, second = lanes[1].box;
  struct Case {
    const char* what;
    engine::Box box;
    const char* lane;
  };
  const Case cases[] = {
      {"inside the first", engine::Box::OfSize(first.left + 400, first.top + 100, 400, 200), "申请人"},
      {"reaching over into the next, centre in the first",
       engine::Box::OfSize(first.left + 400, first.bottom - 150, 400, 200), "申请人"},
      {"centre on the line between two", engine::Box::OfSize(first.left + 400, second.top - 100, 400, 200), "部门经理"},
      {"centre on the pool's left edge", engine::Box::OfSize(first.left - 200, first.top + 100, 400, 200), "申请人"},
      {"left of the pool", engine::Box::OfSize(first.left - 500, first.top + 100, 400, 200), ""},
      {"below every lane", engine::Box::OfSize(first.left + 400, lanes[2].box.bottom + 10, 400, 200), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LaneId id = lane_of_box(lanes, c.box);
    const int index = lane_index(lanes, id);
    EXPECT_EQ(index < 0 ? std::string() : std::string(lanes[static_cast<std::size_t>(index)].title), c.lane);
  }
}

TEST_F(LanesTest, NewLanesStartThePoolAcrossTheDrawingAndStackBelowTheLowest) {
  const std::string far = block(9000, 500);
  addLanes({"申请人", "部门经理"});
  const std::vector<Lane> lanes = lanes_of(canvas);
  ASSERT_EQ(lanes.size(), 2u);
  EXPECT_EQ(lanes[0].box.left, kPoolLeft);
  EXPECT_EQ(lanes[0].box.top, kPoolTop);
  EXPECT_GT(lanes[0].box.right, boxOf(far).right) << "the first lane reaches across the drawing";
  EXPECT_EQ(lanes[1].box.top, lanes[0].box.bottom);
  EXPECT_EQ(lanes[1].box.left, lanes[0].box.left);
  EXPECT_EQ(lanes[1].box.right, lanes[0].box.right);
  EXPECT_EQ(laneOf(far), "申请人");
  EXPECT_TRUE(designer.modified());
  // Behind every block, and hit only in its header band.
  const engine::Object* lane = lanes[0].object;
  EXPECT_LT(lane->stack_key, canvas.Find(far)->stack_key);
  EXPECT_EQ(canvas.ObjectAt(static_cast<int>(lanes[0].box.left) + 50, static_cast<int>(lanes[0].box.top) + 600),
            std::string(lanes[0].name));
  const std::string inside = canvas.ObjectAt(static_cast<int>(lanes[0].box.left) + 2000,
                                             static_cast<int>(lanes[0].box.top) + 900);
  EXPECT_FALSE(kinds::is_lane(inside.substr(0, inside.find('\t')))) << inside;
  const engine::Box far_box = boxOf(far);
  const std::string on_block = canvas.ObjectAt(static_cast<int>(far_box.left + far_box.Width() / 2),
                                               static_cast<int>(far_box.top + 20));
  EXPECT_EQ(on_block.substr(0, on_block.find('\t')).rfind(far, 0), 0u) << on_block;
}

TEST_F(LanesTest, ALaneTakenAwayLeavesItsBlocksWhereTheyAreInNoLane) {
  addLanes({"申请人", "部门经理", "人事部"});
  const Lane middle = lanes_of(canvas)[1];
  const std::string held = block(static_cast<int>(middle.box.left) + 1000, static_cast<int>(middle.box.top) + 600);
  const std::string below = block(static_cast<int>(middle.box.left) + 1000, static_cast<int>(middle.box.bottom) + 600);
  const auto before = layout();
  ASSERT_TRUE(remove_lane(edits(), middle.id));
  EXPECT_EQ(titles(), (std::vector<std::string>{"申请人", "人事部"}));
  EXPECT_EQ(boxOf(held), before.at(held));
  EXPECT_EQ(boxOf(below), before.at(below));
  EXPECT_EQ(laneOf(held), "");
  EXPECT_EQ(laneOf(below), "人事部");
  // A new lane goes below the lowest and takes a number none has.
  const LaneId added = add_lane(edits(), "财务部");
  EXPECT_GT(added.value, middle.id.value);
  EXPECT_EQ(titles().back(), "财务部");
}

TEST_F(LanesTest, AReorderedLaneTakesItsBlocksAndTheLanesPassedMakeRoom) {
  // Lanes of three heights with a gap left by a lane taken away, and a connector from the
  // first lane's block to the last lane's.
  addLanes({"申请人", "gone", "部门经理", "人事部"});
  ASSERT_TRUE(set_lane_height(edits(), laneTitled("部门经理"), 800));
  ASSERT_TRUE(set_lane_height(edits(), laneTitled("人事部"), 1600));
  ASSERT_TRUE(remove_lane(edits(), laneTitled("gone")));
  std::map<std::string, std::string> blocks;  // block -> lane title
  for (const Lane& lane : lanes_of(canvas))
    blocks[block(static_cast<int>(lane.box.left) + 1200, static_cast<int>(lane.box.top) + lane.box.Height() / 2)] =
        std::string(lane.title);
  std::string first, last;
  for (const auto& [name, title] : blocks) {
    if (title == "申请人") first = name;
    if (title == "人事部") last = name;
  }
  designer.wf_draw_line(first, last, 0, 0, 0);
  ASSERT_TRUE(connectorJoins(first, last));

  struct Case {
    const char* lane;
    int to;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"人事部", 0, {"人事部", "申请人", "部门经理"}},
      {"申请人", 2, {"人事部", "部门经理", "申请人"}},
      {"部门经理", 0, {"部门经理", "人事部", "申请人"}},
      {"部门经理", 2, {"人事部", "申请人", "部门经理"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lane) + " to " + std::to_string(c.to));
    const std::vector<Lane> lanes_before = lanes_of(canvas);
    std::map<std::string, engine::Box> lane_boxes_before;
    for (const Lane& lane : lanes_before) lane_boxes_before[std::string(lane.title)] = lane.box;
    const auto before = layout();
    const std::int64_t pool_top = lanes_before.front().box.top, pool_bottom = lanes_before.back().box.bottom;

    ASSERT_TRUE(move_lane_to(edits(), laneTitled(c.lane), c.to, "上移泳道"));
    EXPECT_EQ(titles(), c.order);
    const std::vector<Lane> lanes = lanes_of(canvas);
    EXPECT_EQ(lanes.front().box.top, pool_top) << "the pool keeps its place";
    EXPECT_EQ(lanes.back().box.bottom, pool_bottom);
    for (const Lane& lane : lanes) {
      const engine::Box& was = lane_boxes_before.at(std::string(lane.title));
      EXPECT_EQ(lane.box.Height(), was.Height()) << lane.title;
      EXPECT_EQ(lane.box.left, was.left) << lane.title;
    }
    for (const auto& [name, title] : blocks) {
      EXPECT_EQ(laneOf(name), title) << name;
      // Moved by what its lane moved, and only up or down.
      const std::int64_t lane_moved = lanes[static_cast<std::size_t>(lane_index(lanes, laneTitled(title)))].box.top -
                                      lane_boxes_before.at(title).top;
      EXPECT_EQ(boxOf(name).top - before.at(name).top, lane_moved) << name;
      EXPECT_EQ(boxOf(name).left, before.at(name).left) << name;
    }
    EXPECT_TRUE(connectorJoins(first, last)) << "the connector follows its blocks";
  }
  // Out of the order, or to its own place: nothing changes.
  const auto still = layout();
  EXPECT_FALSE(move_lane_to(edits(), laneTitled("申请人"), 3, "下移泳道"));
  EXPECT_FALSE(move_lane_to(edits(), laneTitled("申请人"), -1, "上移泳道"));
  EXPECT_FALSE(move_lane_to(edits(), laneTitled("人事部"), 0, "上移泳道"));
  EXPECT_EQ(layout(), still);
}

TEST_F(LanesTest, ALaneMadeHigherOrLowerMovesTheLanesBelowWithTheirBlocks) {
  addLanes({"申请人", "部门经理", "人事部"});
  const std::vector<Lane> lanes = lanes_of(canvas);
  const std::string own = block(static_cast<int>(lanes[0].box.left) + 1000, static_cast<int>(lanes[0].box.top) + 300);
  const std::string next = block(static_cast<int>(lanes[1].box.left) + 1000, static_cast<int>(lanes[1].box.top) + 600);
  const std::string last = block(static_cast<int>(lanes[2].box.left) + 1000, static_cast<int>(lanes[2].box.top) + 600);
  const auto before = layout();
  const struct {
    int height;
    std::int64_t moved;
  } cases[] = {{1700, 500}, {700, -500}, {10, kLeastLaneHeight - kNewLaneHeight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    ASSERT_TRUE(set_lane_height(edits(), lanes[0].id, c.height));
    const std::vector<Lane> now = lanes_of(canvas);
    EXPECT_EQ(now[0].box.top, lanes[0].box.top);
    EXPECT_EQ(now[0].box.Height(), kNewLaneHeight + c.moved);
    EXPECT_EQ(now[1].box.top, lanes[1].box.top + c.moved);
    EXPECT_EQ(now[2].box.top, lanes[2].box.top + c.moved);
    EXPECT_EQ(boxOf(own), before.at(own));
    EXPECT_EQ(boxOf(next).top, before.at(next).top + c.moved);
    EXPECT_EQ(boxOf(last).top, before.at(last).top + c.moved);
    EXPECT_EQ(laneOf(next), "部门经理");
    EXPECT_EQ(laneOf(last), "人事部");
    designer.ue_undo();
    EXPECT_EQ(layout(), before);
  }
}

TEST_F(LanesTest, EachLaneEditIsOneStepUndoneAndRedoneWhole) {
  addLanes({"申请人", "部门经理"});
  const std::vector<Lane> lanes = lanes_of(canvas);
  const std::string a = block(static_cast<int>(lanes[0].box.left) + 1000, static_cast<int>(lanes[0].box.top) + 500);
  const std::string b = block(static_cast<int>(lanes[1].box.left) + 1000, static_cast<int>(lanes[1].box.top) + 500);
  designer.wf_draw_line(const_cast<std::string&>(a), const_cast<std::string&>(b), 0, 0, 0);
  const LaneId first = lanes[0].id, second = lanes[1].id;
  struct Case {
    const char* what;
    std::function<bool()> edit;
    const char* step;
  };
  const std::vector<Case> cases = {
      {"add", [&] { return static_cast<bool>(add_lane(edits(), "人事部")); }, "新建泳道 人事部"},
      {"rename", [&] { return rename_lane(edits(), first, "经理", "审批的人"); }, "重命名泳道 申请人"},
      {"height", [&] { return set_lane_height(edits(), first, 2000); }, "调整泳道高度 申请人"},
      {"reorder", [&] { return move_lane_to(edits(), second, 0, "上移泳道"); }, "上移泳道 部门经理"},
      {"remove", [&] { return remove_lane(edits(), first); }, "删除泳道 申请人"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = layout();
    const std::vector<std::string> titles_before = titles();
    ASSERT_TRUE(c.edit());
    EXPECT_EQ(canvas.UndoLabel(), c.step);
    const auto after = layout();
    const std::vector<std::string> titles_after = titles();
    designer.ue_undo();
    EXPECT_EQ(layout(), before);
    EXPECT_EQ(titles(), titles_before);
    EXPECT_TRUE(connectorJoins(a, b));
    designer.ue_redo();
    EXPECT_EQ(layout(), after);
    EXPECT_EQ(titles(), titles_after);
    designer.ue_undo();
  }
}

TEST_F(LanesTest, TheLaneMenuRenamesMovesAndDeletesTheLaneUnderThePointer) {
  addLanes({"申请人", "部门经理"});
  const std::vector<Lane> lanes = lanes_of(canvas);
  const std::string held = block(static_cast<int>(lanes[1].box.left) + 1000, static_cast<int>(lanes[1].box.top) + 500);
  const auto rightClickHeader = [&](LaneId id) {
    const std::vector<Lane> now = lanes_of(canvas);
    const Lane& lane = now[static_cast<std::size_t>(lane_index(now, id))];
    canvas.SetPointerTarget(static_cast<int>(lane.box.left) + 40, static_cast<int>(lane.box.top) + 300, 8);
    designer.dw_drawing_rbuttondown();
  };
  // The first lane's menu offers no 上移, the last lane's no 下移.
  ws.menuAnswers = {""};
  rightClickHeader(lanes[0].id);
  ASSERT_EQ(ws.popups.size(), 1u);
  std::vector<std::string> shown;
  for (const MenuItem& item : ws.popups.back().items)
    if (item.visible && !item.isSeparator()) shown.push_back(item.caption);
  EXPECT_EQ(shown, (std::vector<std::string>{"重命名", "下移", "删除泳道"}));

  ws.menuAnswers = {"m_lane_rename"};
  ws.propertyAnswers = {{true, "人事部\r\n审批", "第二\r\n行"}};
  rightClickHeader(lanes[1].id);
  ASSERT_FALSE(ws.propertyShown.empty());
  EXPECT_EQ(ws.propertyShown.back().first, "部门经理");
  EXPECT_EQ(titles(), (std::vector<std::string>{"申请人", "人事部 审批"}));
  EXPECT_EQ(lanes_of(canvas)[1].object->tag, "第二\r行");

  ws.menuAnswers = {"m_lane_up"};
  rightClickHeader(lanes[1].id);
  EXPECT_EQ(titles(), (std::vector<std::string>{"人事部 审批", "申请人"}));
  EXPECT_EQ(laneOf(held), "人事部 审批");

  ws.menuAnswers = {"m_lane_down"};
  rightClickHeader(lanes[1].id);
  EXPECT_EQ(titles(), (std::vector<std::string>{"申请人", "人事部 审批"}));

  const engine::Box kept = boxOf(held);
  ws.menuAnswers = {"m_lane_delete"};
  rightClickHeader(lanes[1].id);
  EXPECT_EQ(titles(), (std::vector<std::string>{"申请人"}));
  EXPECT_EQ(boxOf(held), kept);
  EXPECT_EQ(laneOf(held), "");
}

TEST_F(LanesTest, LanesAreSavedAndOpenAgainWithTheirBlocks) {
  TestFolder folder("lanes_test");
  addLanes({"申请人", "部门经理 'A' ~", "人事部"});
  ASSERT_TRUE(rename_lane(edits(), laneTitled("人事部"), "人事部", "招聘\r面试"));
  const std::vector<Lane> lanes = lanes_of(canvas);
  std::vector<std::string> blocks;
  for (const Lane& lane : lanes) blocks.push_back(block(static_cast<int>(lane.box.left) + 900, static_cast<int>(lane.box.top) + 500));
  const std::string path = folder.file("lanes.PSR");
  ASSERT_EQ(canvas.SaveAs(path), "");
  const auto first_line = [](const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
  };
  EXPECT_EQ(first_line(path), "FLOWDESIGN PSR 2") << "lanes are of the file's second version";
  {
    // Without its lanes the same drawing is written as the first version again.
    engine::Canvas copy;
    ASSERT_EQ(copy.SetDataObject(path), "");
    for (const Lane& lane : lanes_of(copy)) ASSERT_EQ(copy.Modify("destroy " + std::string(lane.name)), "");
    const std::string without = folder.file("without.PSR");
    ASSERT_EQ(copy.SaveAs(without), "");
    EXPECT_EQ(first_line(without), "FLOWDESIGN PSR 1");
  }

  engine::Canvas opened;
  ASSERT_EQ(opened.SetDataObject(path), "");
  FlowModel model(opened);
  const std::vector<Lane> read = lanes_of(opened);
  ASSERT_EQ(read.size(), lanes.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, lanes[i].name);
    EXPECT_EQ(read[i].title, lanes[i].title);
    EXPECT_EQ(read[i].box, lanes[i].box);
    EXPECT_EQ(read[i].object->tag, lanes[i].object->tag);
    EXPECT_EQ(read[i].object->stack_key, lanes[i].object->stack_key);
    EXPECT_EQ(lane_of_node(model, read, model.node_named(blocks[i])), read[i].id);
  }
}

}  // namespace
}  // namespace flow::testing
