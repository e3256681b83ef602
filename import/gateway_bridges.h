#pragma once
// The connectors a process's flows become when some gateways are not drawn. A flow between
// two drawn nodes is one connector. A flow into a gateway that is not drawn continues through
// it (and through any such gateways after it) to every drawn node beyond: one connector from
// the node before to each node after, unless a flow already joins the two.

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bpmn/bpmn_process.h"

namespace flow {

struct DrawnFlow {
  std::size_t from = 0, to = 0;  // positions in the process's nodes
  // The flows it stands for, in order: one, or the chain through gateways not drawn.
  std::vector<const bpmn::SequenceFlow*> through;
};

// `bridged` tells by position which nodes are gateways not drawn; `position` finds a node's
// position by its id. In the order of the flows, each bridge where the flow it begins with
// stands. Gateways that fork into gateways that fork can stand for more connectors than the
// file has flows: past `most_steps` steps of the walks through them (or connectors made),
// null, and the caller draws the gateways instead.
std::optional<std::vector<DrawnFlow>> drawn_flows(
    const bpmn::BpmnProcess& process, const std::vector<bool>& bridged,
    const std::unordered_map<std::string_view, std::size_t>& position, std::size_t most_steps);

}  // namespace flow
