#include "core/lane_edits.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "core/drawing_extent.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/quoting.h"

namespace flow {
namespace {

std::string titled(std::string_view step, const Lane& lane) {
  return std::string(step) + " " + std::string(lane.title);
}

// The blocks of every lane as the lanes stood in `before`: a block's lane is decided before
// anything moves.
std::unordered_map<LaneId, std::vector<NodeId>> members(const FlowModel& model,
                                                        const std::vector<LaneBox>& before) {
  std::vector<Lane> lanes;
  for (const LaneBox& lane : before) lanes.push_back(Lane{lane.id, nullptr, {}, {}, lane.box});
  std::unordered_map<LaneId, std::vector<NodeId>> result;
  for (const NodeLane& entry : node_lanes(model, lanes))
    if (entry.lane) result[entry.lane].push_back(entry.node);
  return result;
}

// Puts each lane at its new top (and its old left), with its blocks; `before` the lanes and
// their blocks as they stood, `tops` where each lane's top goes.
void place_lanes(Edits& edits, const std::vector<LaneBox>& before,
                 const std::unordered_map<LaneId, std::int64_t>& tops) {
  const auto blocks = members(edits.model(), before);
  for (const LaneBox& lane : before) {
    const auto top = tops.find(lane.id);
    if (top == tops.end()) continue;
    const std::string name = kinds::lane_name(lane.id.value);
    edits.send(name + ".x=" + std::to_string(lane.box.left) + " " + name +
               ".y=" + std::to_string(top->second));
    const std::int64_t dy = top->second - lane.box.top;
    const auto held = blocks.find(lane.id);
    if (dy != 0 && held != blocks.end())
      edits.move(held->second, 0, static_cast<int>(std::clamp<std::int64_t>(dy, INT_MIN, INT_MAX)));
  }
}

// The lanes below place `index` of `before` move down by `delta`.
void shift_below(std::unordered_map<LaneId, std::int64_t>& tops, const std::vector<LaneBox>& before,
                 std::size_t index, std::int64_t delta) {
  for (std::size_t k = index + 1; k < before.size(); ++k) tops[before[k].id] = before[k].box.top + delta;
}

// The new tops of a move of place `from` to place `to`: the lanes passed make room, and the
// gaps between lanes go with the lanes.
std::unordered_map<LaneId, std::int64_t> tops_of_reorder(const std::vector<LaneBox>& lanes,
                                                         std::size_t from, std::size_t to) {
  std::unordered_map<LaneId, std::int64_t> tops;
  const engine::Box& moved = lanes[from].box;
  if (to < from) {
    const std::int64_t shift = moved.bottom - lanes[from - 1].box.bottom;
    for (std::size_t k = to; k < from; ++k) tops[lanes[k].id] = lanes[k].box.top + shift;
    tops[lanes[from].id] = lanes[to].box.top;
  } else if (to > from) {
    const std::int64_t shift = lanes[from + 1].box.top - moved.top;
    for (std::size_t k = from + 1; k <= to; ++k) tops[lanes[k].id] = lanes[k].box.top - shift;
    tops[lanes[from].id] = lanes[to].box.bottom - moved.Height();
  }
  return tops;
}

std::optional<Lane> find_lane(const std::vector<Lane>& lanes, LaneId id) {
  const int index = lane_index(lanes, id);
  if (index < 0) return std::nullopt;
  return lanes[static_cast<std::size_t>(index)];
}

}  // namespace

std::string next_lane_title(const engine::Canvas& canvas) {
  return "泳道 " + std::to_string(lanes_of(canvas).size() + 1);
}

LaneId add_lane(Edits& edits, std::string_view title) {
  engine::Canvas& canvas = edits.canvas();
  const std::vector<Lane> lanes = lanes_of(canvas);
  engine::Box box;
  if (lanes.empty()) {
    const DrawingReach reach = drawing_reach(canvas);
    const std::int64_t width =
        std::max<std::int64_t>(kNewPoolWidth, std::int64_t{reach.right} + kRoomPastTheDrawing - kPoolLeft);
    box = engine::Box::OfSize(kPoolLeft, kPoolTop, width, kNewLaneHeight);
  } else {
    std::int64_t bottom = lanes.front().box.bottom;
    for (const Lane& lane : lanes) bottom = std::max(bottom, lane.box.bottom);
    const engine::Box& last = lanes.back().box;
    box = engine::Box{last.left, bottom, last.right, bottom + kNewLaneHeight};
  }
  const int number = next_lane_number(canvas);
  const edit_step step(edits, "新建泳道 " + std::string(title));
  if (!edits.send(lane_create_command(number, box, title))) return {};
  // Behind every block: a lane holds them, it never covers them.
  canvas.SetPosition(kinds::lane_name(number), "", false);
  return LaneId{number};
}

bool rename_lane(Edits& edits, LaneId id, std::string_view title, std::string_view description) {
  const std::optional<Lane> lane = find_lane(lanes_of(edits.canvas()), id);
  if (!lane) return false;
  if (lane->title == title && lane->object->tag == description) return false;
  const edit_step step(edits, titled("重命名泳道", *lane));
  const std::string name(lane->name);
  return edits.send(name + ".text=" + quote_value(title) + " " + name + ".tag=" + quote_value(description));
}

bool set_lane_height(Edits& edits, LaneId id, int height) {
  const std::vector<Lane> lanes = lanes_of(edits.canvas());
  const int index = lane_index(lanes, id);
  if (index < 0) return false;
  const Lane& lane = lanes[static_cast<std::size_t>(index)];
  height = std::max(height, kLeastLaneHeight);
  if (height == lane.box.Height()) return false;
  const std::vector<LaneBox> before = lane_boxes(edits.canvas());
  const edit_step step(edits, titled("调整泳道高度", lane));
  edits.send(std::string(lane.name) + ".height=" + std::to_string(height));
  std::unordered_map<LaneId, std::int64_t> tops;
  shift_below(tops, before, static_cast<std::size_t>(index), height - lane.box.Height());
  place_lanes(edits, before, tops);
  return true;
}

bool move_lane_to(Edits& edits, LaneId id, int to, std::string_view step_name) {
  const std::vector<Lane> lanes = lanes_of(edits.canvas());
  const int from = lane_index(lanes, id);
  if (from < 0 || to < 0 || to >= static_cast<int>(lanes.size()) || to == from) return false;
  const std::vector<LaneBox> before = lane_boxes(edits.canvas());
  const edit_step step(edits, titled(step_name, lanes[static_cast<std::size_t>(from)]));
  place_lanes(edits, before,
              tops_of_reorder(before, static_cast<std::size_t>(from), static_cast<std::size_t>(to)));
  return true;
}

bool remove_lane(Edits& edits, LaneId id) {
  const std::optional<Lane> lane = find_lane(lanes_of(edits.canvas()), id);
  if (!lane) return false;
  const edit_step step(edits, titled("删除泳道", *lane));
  return edits.send("destroy " + std::string(lane->name));
}

std::vector<LaneBox> lane_boxes(const engine::Canvas& canvas) {
  std::vector<LaneBox> boxes;
  for (const Lane& lane : lanes_of(canvas)) boxes.push_back({lane.id, lane.box});
  return boxes;
}

bool settle_lanes(Edits& edits, const std::vector<LaneBox>& before) {
  const std::vector<Lane> now = lanes_of(edits.canvas());
  for (std::size_t index = 0; index < before.size(); ++index) {
    const LaneBox& was = before[index];
    const std::optional<Lane> lane = find_lane(now, was.id);
    if (!lane || lane->box == was.box) continue;
    const std::string name(lane->name);
    if (lane->box.Height() != was.box.Height() && lane->box.top == was.box.top) {
      // Its lower edge was dragged: the lanes below follow.
      const edit_step step(edits, titled("调整泳道高度", *lane));
      const int height = static_cast<int>(std::max<std::int64_t>(lane->box.Height(), kLeastLaneHeight));
      edits.send(name + ".height=" + std::to_string(height));
      std::unordered_map<LaneId, std::int64_t> tops;
      shift_below(tops, before, index, height - was.box.Height());
      place_lanes(edits, before, tops);
      return true;
    }
    // Its header was dragged: the lane goes to the place its middle was dropped at, the
    // others make room; a drop at its own place puts it back.
    const edit_step step(edits, titled("移动泳道", *lane));
    edits.send(name + ".x=" + std::to_string(was.box.left) + " " + name + ".y=" +
               std::to_string(was.box.top) + " " + name + ".width=" +
               std::to_string(was.box.Width()) + " " + name + ".height=" +
               std::to_string(was.box.Height()));
    const std::int64_t middle = lane->box.top + lane->box.Height() / 2;
    std::size_t to = 0;
    for (std::size_t k = 0; k < before.size(); ++k)
      if (k != index && before[k].box.top + before[k].box.Height() / 2 < middle) ++to;
    if (to != index) place_lanes(edits, before, tops_of_reorder(before, index, to));
    return true;
  }
  return false;
}

}  // namespace flow
