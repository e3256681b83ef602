// Lanes in the real window: added with 新建泳道, selected, dragged to a new place and sized by
// the mouse, renamed, moved and deleted from their menu and the keys, blocks placed in them
// and moved between them, each undone and redone with the keys.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/lanes.h"
#include "core/object_kinds.h"
#include "tests/ui/user_session.h"
#include "ui/flowdata_grid.h"

namespace flow::ui {
namespace {

using testing::typeText;
using testing::whenModal;
using testing::whenPopup;

class LanesGui : public testing::KeyboardSession {
 protected:
  std::vector<Lane> lanes() const { return lanes_of(canvas_); }
  Lane lane(std::size_t index) const {
    const std::vector<Lane> all = lanes();
    flow::testing::require(index < all.size(), "no lane " + std::to_string(index));
    return all[index];
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> result;
    for (const Lane& each : lanes()) result.emplace_back(each.title);
    return result;
  }
  // The title of the lane that holds block `name` ("" for none).
  std::string laneOf(const std::string& name) const {
    const std::vector<Lane> all = lanes();
    const LaneId id = lane_of_node(designer_->model(), all, designer_->model().node_named(name));
    const int index = lane_index(all, id);
    return index < 0 ? std::string() : std::string(all[static_cast<std::size_t>(index)].title);
  }
  // The viewport pixel over drawing point (x, y) at the view's scale and scroll.
  QPoint at(std::int64_t x, std::int64_t y) const {
    const double perUnit = designer_->zoom() / kUnitsPerPixel;
    return QPoint(static_cast<int>(std::floor((x - canvas_.HorizontalScrollPosition()) * perUnit)),
                  static_cast<int>(std::floor((y - canvas_.VerticalScrollPosition()) * perUnit)));
  }
  void click(QPoint pixel) {
    send(QEvent::MouseButtonPress, pixel, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, pixel, Qt::LeftButton, Qt::NoButton);
    settle();
  }
  void drag(QPoint from, QPoint to) {
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    settle();
  }
  // A point in the header band of lane `index`, `down` units below its top.
  QPoint header(std::size_t index, int down = 300) const {
    const Lane l = lane(index);
    return at(l.box.left + engine::kLaneHeaderWidth / 2, l.box.top + down);
  }
  // Places a 新建任务 block by a click at drawing point (x, y); answers its name.
  std::string placeBlock(std::int64_t x, std::int64_t y) {
    press("新建任务");
    click(at(x, y));
    const std::vector<NodeId> nodes = designer_->model().nodes();
    flow::testing::require(!nodes.empty(), "no block placed");
    return designer_->model().name_of(nodes.back());
  }
  // Picks the item captioned `caption` in the popup that the right click on `pixel` opens.
  bool pickFromMenu(QPoint pixel, const QString& caption, std::vector<QString>* shown = nullptr) {
    bool picked = false;
    whenPopup([&](QWidget* popup) {
      auto* menu = qobject_cast<QMenu*>(popup);
      if (!menu) return;
      for (QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        if (shown) shown->push_back(action->text());
        if (action->text() == caption) {
          menu->setActiveAction(action);
          picked = true;
        }
      }
      QTest::keyClick(menu, picked ? Qt::Key_Return : Qt::Key_Escape);
    });
    send(QEvent::MouseButtonPress, pixel, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, pixel, Qt::RightButton, Qt::NoButton);
    settle();
    return picked;
  }
};

TEST_F(LanesGui, TheButtonAddsLanesBelowTheLastAndTheKeysUndoAndRedoEach) {
  press("新建泳道");
  press("新建泳道");
  key("Ctrl+Shift+N");
  ASSERT_EQ(lanes().size(), 3u);
  EXPECT_EQ(titles(), (std::vector<std::string>{"泳道 1", "泳道 2", "泳道 3"}));
  EXPECT_EQ(lane(1).box.top, lane(0).box.bottom);
  EXPECT_EQ(lane(2).box.top, lane(1).box.bottom);
  EXPECT_EQ(designer_->selected_object(), std::string(lane(2).name)) << "the new lane is selected";
  EXPECT_TRUE(designer_->modified());
  // Its name shows in the highlight's red in its header, and no handles frame it.
  EXPECT_EQ(designer_->selection().handle_frame(), std::nullopt);
  designer_->ue_cancelselect();
  settle();
  EXPECT_FALSE(showsAnyRed());
  click(header(0));
  EXPECT_EQ(designer_->selected_object(), std::string(lane(0).name));
  EXPECT_GT(redPixels(pixelsOf(engine::Box::OfSize(lane(0).box.left, lane(0).box.top, engine::kLaneHeaderWidth,
                                                   1200))), 0);

  key("Ctrl+Z");
  EXPECT_EQ(titles(), (std::vector<std::string>{"泳道 1", "泳道 2"}));
  key("Ctrl+Z");
  key("Ctrl+Z");
  EXPECT_TRUE(lanes().empty());
  key("Ctrl+Y");
  key("Ctrl+Y");
  key("Ctrl+Y");
  EXPECT_EQ(titles(), (std::vector<std::string>{"泳道 1", "泳道 2", "泳道 3"}));
}

TEST_F(LanesGui, InsideALaneAClickPlacesAndSelectsAsOnTheBackground) {
  press("新建泳道");
  const Lane first = lane(0);
  const std::string placed = placeBlock(first.box.left + 1500, first.box.top + 600);
  const engine::Box box = engine::FootprintOf(object(placed));
  EXPECT_NEAR(static_cast<double>(box.left + box.Width() / 2), static_cast<double>(first.box.left + 1500), 60);
  EXPECT_EQ(laneOf(placed), "泳道 1");
  // A click on the lane's empty inside selects nothing, as on the background; a drag there
  // moves nothing.
  click(at(first.box.left + 3000, first.box.top + 900));
  EXPECT_TRUE(kinds::is_background(designer_->selected_object())) << designer_->selected_object();
  drag(at(first.box.left + 3000, first.box.top + 900), at(first.box.left + 3400, first.box.top + 1000));
  EXPECT_EQ(lane(0).box, first.box);
  EXPECT_EQ(engine::FootprintOf(object(placed)), box);
}

TEST_F(LanesGui, ABlockDraggedIntoAnotherLaneIsInThatLane) {
  press("新建泳道");
  press("新建泳道");
  const Lane first = lane(0), second = lane(1);
  const std::string moved = placeBlock(first.box.left + 1500, first.box.top + 600);
  ASSERT_EQ(laneOf(moved), "泳道 1");
  drag(at(first.box.left + 1500, first.box.top + 600), at(first.box.left + 1500, second.box.top + 500));
  EXPECT_EQ(laneOf(moved), "泳道 2");
  EXPECT_EQ(lane(0).box, first.box);
  EXPECT_EQ(lane(1).box, second.box);
  key("Ctrl+Z");
  EXPECT_EQ(laneOf(moved), "泳道 1");
  key("Ctrl+Y");
  EXPECT_EQ(laneOf(moved), "泳道 2");
}

TEST_F(LanesGui, TheLowerEdgeSizesALaneAndTheLanesBelowFollowWithTheirBlocks) {
  press("新建泳道");
  press("新建泳道");
  const Lane first = lane(0), second = lane(1);
  const std::string below = placeBlock(second.box.left + 1500, second.box.top + 300);
  const engine::Box blockBefore = engine::FootprintOf(object(below));
  designer_->ue_cancelselect();
  settle();
  drag(at(first.box.left + 2000, first.box.bottom), at(first.box.left + 2300, first.box.bottom + 400));
  EXPECT_EQ(lane(0).box.top, first.box.top);
  EXPECT_EQ(lane(0).box.left, first.box.left);
  EXPECT_EQ(lane(0).box.Width(), first.box.Width()) << "only the lower edge sizes a lane";
  EXPECT_EQ(lane(0).box.Height(), first.box.Height() + 400);
  EXPECT_EQ(lane(1).box.top, second.box.top + 400);
  EXPECT_EQ(engine::FootprintOf(object(below)).top, blockBefore.top + 400);
  EXPECT_EQ(laneOf(below), "泳道 2");
  EXPECT_EQ(canvas_.UndoLabel(), "调整泳道高度 泳道 1");
  key("Ctrl+Z");
  EXPECT_EQ(lane(0).box, first.box);
  EXPECT_EQ(lane(1).box, second.box);
  EXPECT_EQ(engine::FootprintOf(object(below)), blockBefore);
}

class LaneHeaderDrag : public LanesGui, public ::testing::WithParamInterface<float> {};

TEST_P(LaneHeaderDrag, PutsTheLaneWhereItIsDroppedWithItsBlocksAndConnectors) {
  for (int i = 0; i < 3; ++i) press("新建泳道");
  std::vector<std::string> blocks;
  for (std::size_t i = 0; i < 3; ++i) blocks.push_back(placeBlock(lane(i).box.left + 1500, lane(i).box.top + 600));
  std::string from = blocks[0], to = blocks[2];
  designer_->wf_draw_line(from, to, 0, 0, 0);
  settle();
  window_->canvasView()->zoomAt(GetParam(), QPoint(0, 0));
  window_->canvasView()->horizontalScrollBar()->setValue(0);
  window_->canvasView()->verticalScrollBar()->setValue(0);
  settle();
  const std::vector<Lane> before = lanes();
  const engine::Box lastBlock = engine::FootprintOf(object(blocks[2]));

  // The last lane's header dropped over the top of the first.
  drag(header(2), at(before[0].box.left + 80, before[0].box.top + 200));
  EXPECT_EQ(titles(), (std::vector<std::string>{"泳道 3", "泳道 1", "泳道 2"}));
  EXPECT_EQ(lane(0).box.top, before[0].box.top);
  EXPECT_EQ(lane(0).box.left, before[0].box.left) << "a lane moves up and down only";
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(laneOf(blocks[i]), "泳道 " + std::to_string(i + 1));
  const engine::Box moved = engine::FootprintOf(object(blocks[2]));
  EXPECT_EQ(moved.left, lastBlock.left);
  EXPECT_EQ(moved.top, lastBlock.top - (before[2].box.top - before[0].box.top));
  // The connector ends where its blocks are now.
  const std::vector<const engine::Object*> segments = designer_->model().segments(EdgeId{1});
  ASSERT_FALSE(segments.empty());
  EXPECT_TRUE(engine::FootprintOf(object(blocks[0])).Widened(40).Contains(segments.front()->x1, segments.front()->y1));
  EXPECT_EQ(canvas_.UndoLabel(), "移动泳道 泳道 3");

  key("Ctrl+Z");
  EXPECT_EQ(titles(), (std::vector<std::string>{"泳道 1", "泳道 2", "泳道 3"}));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lane(i).box, before[i].box);
  EXPECT_EQ(engine::FootprintOf(object(blocks[2])), lastBlock);
  key("Ctrl+Y");
  EXPECT_EQ(titles(), (std::vector<std::string>{"泳道 3", "泳道 1", "泳道 2"}));

  // Dropped back near its own place, a lane stays where it was.
  const std::vector<Lane> now = lanes();
  drag(header(1), at(now[1].box.left + 80, now[1].box.top + 400));
  EXPECT_EQ(titles(), (std::vector<std::string>{"泳道 3", "泳道 1", "泳道 2"}));
  EXPECT_EQ(lane(1).box, now[1].box);
}

INSTANTIATE_TEST_SUITE_P(Scales, LaneHeaderDrag, ::testing::Values(0.5f, 1.0f),
                         [](const auto& info) { return "at_" + std::to_string(static_cast<int>(info.param * 100)); });

TEST_F(LanesGui, TheHeadersMenuRenamesMovesAndDeletesAndTheDeleteKeyDeletes) {
  press("新建泳道");
  press("新建泳道");
  const std::string held = placeBlock(lane(1).box.left + 1500, lane(1).box.top + 500);

  std::vector<QString> offered;
  bool typed = false;
  whenModal([&typed](QWidget* dialog) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("mle_text"));
    if (!name) return;
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    typeText(name, QStringLiteral("部门经理"));
    typed = true;
    QTest::keyClick(name, Qt::Key_Return);
  });
  ASSERT_TRUE(pickFromMenu(header(1), QStringLiteral("重命名"), &offered));
  EXPECT_EQ(offered, (std::vector<QString>{QStringLiteral("重命名"), QStringLiteral("上移"), QStringLiteral("删除泳道")}));
  ASSERT_TRUE(typed) << "the property dialog did not open";
  EXPECT_EQ(titles(), (std::vector<std::string>{"泳道 1", "部门经理"}));

  ASSERT_TRUE(pickFromMenu(header(1), QStringLiteral("上移")));
  EXPECT_EQ(titles(), (std::vector<std::string>{"部门经理", "泳道 1"}));
  EXPECT_EQ(laneOf(held), "部门经理");
  ASSERT_TRUE(pickFromMenu(header(0), QStringLiteral("下移")));
  EXPECT_EQ(titles(), (std::vector<std::string>{"泳道 1", "部门经理"}));

  const engine::Box kept = engine::FootprintOf(object(held));
  ASSERT_TRUE(pickFromMenu(header(1), QStringLiteral("删除泳道")));
  EXPECT_EQ(titles(), (std::vector<std::string>{"泳道 1"}));
  EXPECT_EQ(engine::FootprintOf(object(held)), kept);
  EXPECT_EQ(laneOf(held), "");
  key("Ctrl+Z");
  EXPECT_EQ(laneOf(held), "部门经理");

  click(header(0));
  key("Del");
  EXPECT_EQ(titles(), (std::vector<std::string>{"部门经理"}));
  EXPECT_TRUE(exists(held));
  key("Ctrl+Z");
  key("Ctrl+Z");
  key("Ctrl+Z");
  key("Ctrl+Z");
  EXPECT_EQ(titles(), (std::vector<std::string>{"泳道 1", "泳道 2"}));
}

TEST_F(LanesGui, TheFlowDataWindowShowsEachBlocksLane) {
  press("新建泳道");
  press("新建泳道");
  const std::string first = placeBlock(lane(0).box.left + 1500, lane(0).box.top + 500);
  const std::string second = placeBlock(lane(1).box.left + 1500, lane(1).box.top + 500);
  const std::string outside = placeBlock(lane(1).box.left + 1500, lane(1).box.bottom + 500);
  press("解析数据");
  FlowDataModel* grid = window_->flowDataGrid()->model();
  int laneColumn = -1, nameColumn = -1;
  for (int c = 0; c < grid->columnCount(); ++c) {
    const QString header = grid->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    if (header == QStringLiteral("泳道")) laneColumn = c;
    if (header == QStringLiteral("对象名")) nameColumn = c;
  }
  ASSERT_GE(laneColumn, 0) << "no column 泳道";
  ASSERT_GE(nameColumn, 0);
  std::map<std::string, std::string> shown;
  for (int r = 0; r < grid->rowCount(); ++r)
    shown[grid->data(grid->index(r, nameColumn)).toString().toStdString()] =
        grid->data(grid->index(r, laneColumn)).toString().toStdString();
  EXPECT_EQ(shown, (std::map<std::string, std::string>{{first, "泳道 1"}, {second, "泳道 2"}, {outside, ""}}));
}

}  // namespace
}  // namespace flow::ui
