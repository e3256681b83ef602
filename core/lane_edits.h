#pragma once
// What the user does to lanes, each one step of the history: a new lane below the last, a new
// name, a new height, a new place in the order, and a lane taken away. A lane takes its
// blocks along wherever it goes (their connectors follow, as after any move); the lanes below
// one that grows or shrinks move with it, so that lanes that touched still touch. A lane taken
// away leaves its blocks where they are, in no lane, and the lanes below it where they are.

#include <string_view>
#include <vector>

#include "core/edits.h"
#include "core/lanes.h"

namespace flow {

// A new lane's height, and the least width of the first: a pool that starts across the
// drawing (window units).
inline constexpr int kNewLaneHeight = 1200;
inline constexpr int kNewPoolWidth = 6000;
// Where the first lane of a drawing starts.
inline constexpr int kPoolLeft = 40;
inline constexpr int kPoolTop = 40;
// No lane gets lower than this, whatever its edge is dragged to.
inline constexpr int kLeastLaneHeight = 200;

// Adds a lane below the lowest one (the first starts the pool at its corner, across the
// drawing), named `title`, behind every block. Answers the new lane.
LaneId add_lane(Edits& edits, std::string_view title);
// The default name of the next lane: "泳道 <n>", n the lanes there will be.
std::string next_lane_title(const engine::Canvas& canvas);
// Gives the lane a name and a description; false when nothing changed.
bool rename_lane(Edits& edits, LaneId lane, std::string_view title, std::string_view description);
// Gives the lane a new height (its top stays); the lanes below follow with their blocks.
bool set_lane_height(Edits& edits, LaneId lane, int height);
// Moves the lane to place `to` of the order (0 the top), with its blocks; the lanes it passes
// make room, with theirs. `step` names the step ("上移泳道").
bool move_lane_to(Edits& edits, LaneId lane, int to, std::string_view step);
// Takes the lane away; its blocks stay where they are.
bool remove_lane(Edits& edits, LaneId lane);

// The lanes as they were before the view dragged one of them by its header (a new place in
// the order) or by its lower edge (a new height); settle_lanes makes of that drag the edit
// it stands for, within the step under way. False when no lane changed.
struct LaneBox {
  LaneId id;
  engine::Box box;
};
std::vector<LaneBox> lane_boxes(const engine::Canvas& canvas);
bool settle_lanes(Edits& edits, const std::vector<LaneBox>& before);

}  // namespace flow
