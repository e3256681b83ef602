#pragma once
// What the selection box selects: the blocks wholly inside it, or with Alt every block it
// touches, and the connectors whose both ends are selected blocks. The box is view furniture
// (the view paints its dashed outline while it is dragged); only what it selects is kept.

#include <vector>

#include "core/flow_model.h"
#include "engine/object_box.h"

namespace flow {

struct BoxSelection {
  std::vector<NodeId> nodes;  // in creation order of their blocks' first object met
  std::vector<EdgeId> edges;  // by number
};

// The blocks `area` (canvas units) holds whole, or meets when `touching`, and the connectors
// between them; found from the engine's spatial index, so the cost follows what lies in it.
BoxSelection select_in_box(const FlowModel& model, const engine::Box& area, bool touching);

// The connectors whose start and end are both among `nodes`, by number.
std::vector<EdgeId> edges_between(const FlowModel& model, const std::vector<NodeId>& nodes);

}  // namespace flow
