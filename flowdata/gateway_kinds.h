#pragma once
// Where a process divides and where it comes together, and how: the gateway a block needs
// after it (two or more flows leave it) and before it (two or more flows enter it).
//
// A split is exclusive when one branch is taken: at a decision, when any of its flows carries
// a condition, or when one branch goes round the loop the block is on again while another
// leaves the loop (a loop must be left some time, so going round again is a choice); otherwise
// every branch runs (parallel), a fork inside a loop too.
//
// A join is parallel only when it is sure to get exactly one token on every incoming flow each
// time the flow passes: when the nearest block that every path to it passes (its immediate
// dominator) is a parallel split, no incoming flow comes back round a loop into the join (from
// a block the join dominates), and every block between that split and the join runs each time
// the split does (no exclusive split there, every join there parallel itself). Any other join
// merges (exclusive), so that no branch waits for a token that never comes; a parallel split
// whose branches meet again only after a choice on one of them is merged so too.

#include <cstddef>
#include <vector>

#include "flowdata/flow_drawing.h"
#include "flowdata/process_graph.h"

namespace flow {

enum class GatewayKind : unsigned char { None, Parallel, Exclusive };

struct GatewayKinds {
  // By block position. A decision's split is Exclusive whatever its number of flows: it is
  // the gateway itself.
  std::vector<GatewayKind> split, join;
};

GatewayKinds gateway_kinds(const FlowDrawing& drawing, const ProcessGraph& graph);

}  // namespace flow
