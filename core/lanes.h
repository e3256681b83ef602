#pragma once
// The lanes of a drawing: horizontal bands stacked from the top of their pool down, each
// standing for who does the steps whose blocks lie in it. A block belongs to the lane that
// holds its centre. Nothing else records that, so a move, an undo or an opened file can never
// leave a block and its lane disagreeing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/drawing_source.h"
#include "core/flow_model.h"
#include "core/ids.h"
#include "engine/canvas.h"
#include "engine/object_box.h"

namespace flow {

struct Lane {
  LaneId id;
  const engine::Object* object = nullptr;
  std::string_view name;   // the object's: lane_<n>
  std::string_view title;  // what its header says: 申请人, 部门经理 ...
  engine::Box box;
};

// The drawing's lanes from the top down (by their top edge; lanes with the same top in
// creation order).
std::vector<Lane> lanes_of(const engine::Canvas& canvas);
// The same of a drawing as the flow data reads it (no objects: `object` is null).
std::vector<Lane> lanes_of(const DrawingSource& drawing);
// The lane that holds the point: its box with the top edge in and the bottom edge out, so that
// a point on the line between two lanes lies in the lower one. None outside every lane.
LaneId lane_at(const std::vector<Lane>& lanes, std::int64_t x, std::int64_t y);
// The lane of a block whose box is `box`: the one that holds its centre.
LaneId lane_of_box(const std::vector<Lane>& lanes, const engine::Box& box);
LaneId lane_of_node(const FlowModel& model, const std::vector<Lane>& lanes, NodeId node);
// Where `id` stands in `lanes` (from 0), or -1.
int lane_index(const std::vector<Lane>& lanes, LaneId id);

// Every block on the canvas with its lane (none for a block outside every lane), in the
// order of the model's nodes.
struct NodeLane {
  NodeId node;
  LaneId lane;
};
std::vector<NodeLane> node_lanes(const FlowModel& model, const std::vector<Lane>& lanes);
// The blocks in lane `lane`, in creation order.
std::vector<NodeId> nodes_in_lane(const FlowModel& model, const std::vector<Lane>& lanes,
                                  LaneId lane);

// The number the next new lane takes: one past the highest on the canvas.
int next_lane_number(const engine::Canvas& canvas);

// How a new lane looks: a frame in the blocks' pen, a light header band and the name in the
// captions' font.
std::string lane_create_command(int number, const engine::Box& box, std::string_view title);

}  // namespace flow
