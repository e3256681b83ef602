#include "core/lanes.h"

#include <algorithm>

#include "core/object_kinds.h"
#include "core/quoting.h"

namespace flow {

std::vector<Lane> lanes_of(const engine::Canvas& canvas) {
  std::vector<Lane> lanes;
  canvas.ForEachCreated([&](const engine::Object& object) {
    if (object.type != engine::ObjectType::Lane) return true;
    const int number = kinds::lane_number(object.name);
    if (number == 0) return true;
    lanes.push_back(Lane{LaneId{number}, &object, object.name, object.text,
                         engine::FootprintOf(object)});
    return true;
  });
  std::stable_sort(lanes.begin(), lanes.end(),
                   [](const Lane& a, const Lane& b) { return a.box.top < b.box.top; });
  return lanes;
}

std::vector<Lane> lanes_of(const DrawingSource& drawing) {
  std::vector<Lane> lanes;
  drawing.for_each_object([&](const DrawnObject& object) {
    if (object.type != engine::ObjectType::Lane) return true;
    const int number = kinds::lane_number(object.name);
    if (number != 0) lanes.push_back(Lane{LaneId{number}, nullptr, object.name, object.text, object.box()});
    return true;
  });
  std::stable_sort(lanes.begin(), lanes.end(),
                   [](const Lane& a, const Lane& b) { return a.box.top < b.box.top; });
  return lanes;
}

LaneId lane_at(const std::vector<Lane>& lanes, std::int64_t x, std::int64_t y) {
  // The lowest lane that holds the point: where lanes overlap, the one drawn lower wins, as
  // the line between two touching lanes belongs to the lower.
  LaneId found;
  for (const Lane& lane : lanes) {
    const engine::Box& box = lane.box;
    if (x >= box.left && x <= box.right && y >= box.top && y < box.bottom) found = lane.id;
  }
  return found;
}

LaneId lane_of_box(const std::vector<Lane>& lanes, const engine::Box& box) {
  return lane_at(lanes, box.left + (box.right - box.left) / 2, box.top + (box.bottom - box.top) / 2);
}

LaneId lane_of_node(const FlowModel& model, const std::vector<Lane>& lanes, NodeId id) {
  if (lanes.empty()) return {};
  const std::optional<Node> node = model.node(id);
  return node ? lane_of_box(lanes, node->box()) : LaneId{};
}

int lane_index(const std::vector<Lane>& lanes, LaneId id) {
  for (std::size_t i = 0; i < lanes.size(); ++i)
    if (lanes[i].id == id) return static_cast<int>(i);
  return -1;
}

std::vector<NodeLane> node_lanes(const FlowModel& model, const std::vector<Lane>& lanes) {
  std::vector<NodeLane> result;
  for (NodeId id : model.nodes()) result.push_back({id, lane_of_node(model, lanes, id)});
  return result;
}

std::vector<NodeId> nodes_in_lane(const FlowModel& model, const std::vector<Lane>& lanes,
                                  LaneId lane) {
  std::vector<NodeId> result;
  if (!lane) return result;
  for (const NodeLane& entry : node_lanes(model, lanes))
    if (entry.lane == lane) result.push_back(entry.node);
  return result;
}

int next_lane_number(const engine::Canvas& canvas) {
  int highest = 0;
  canvas.ForEachCreated([&](const engine::Object& object) {
    highest = std::max(highest, kinds::lane_number(object.name));
    return true;
  });
  return highest + 1;
}

std::string lane_create_command(int number, const engine::Box& box, std::string_view title) {
  return "create lane(name=" + kinds::lane_name(number) + " x=" + std::to_string(box.left) +
         " y=" + std::to_string(box.top) + " width=" + std::to_string(box.Width()) +
         " height=" + std::to_string(box.Height()) + " text=" + quote_value(title) +
         " tag='' band=detail visible=1 moveable=1 resizeable=1 color=0 border=0 alignment=2"
         " pen.style=0 pen.width=5 pen.color=8421504 brush.hatch=6 brush.color=16314086"
         " background.mode=1 font.face='宋体' font.height=-12 font.weight=700)";
}

}  // namespace flow
