#pragma once
// Which of the designer's three connector styles best draws a line a BPMN diagram gives
// between two blocks. The designer routes a connector itself from the two boxes and its style
// (straight, bent once, bent twice); a diagram's waypoints are kept as the choice of style
// whose route lies nearest them.

#include <vector>

#include "engine/object_box.h"
#include "import/diagram_units.h"

namespace flow {

// The points the designer's route of `style` passes through from `from` to `to`: the start
// anchor, the bends, the arrow base and the tip.
std::vector<UnitPoint> connector_route_points(int style, const engine::Box& from,
                                              const engine::Box& to);

// The style (0, 1 or 2) whose route lies nearest `waypoints`; on a tie the one with fewer
// bends. A line of fewer than two points says nothing: straight.
int style_fitting(const engine::Box& from, const engine::Box& to,
                  const std::vector<UnitPoint>& waypoints);

}  // namespace flow
