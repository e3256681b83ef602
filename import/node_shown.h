#pragma once
// What a flow node of a BPMN process becomes in the drawing: the kind of block, its caption
// and its description; or nothing, for a gateway whose flows the connectors carry straight
// through (the fork or join that several connectors into or out of a block already mean).

#include <cstddef>
#include <string>
#include <string_view>

#include "bpmn/bpmn_process.h"
#include "core/kinds.h"

namespace flow {

// User and manual tasks are filled in by a person (转填任务); sub-processes and call activities
// are processes of their own (新建过程); a gateway that is drawn chooses where the flow goes
// (新建判断); every other task and event is a step (新建任务).
const Kind& block_kind_of(bpmn::NodeKind kind);

// A parallel gateway, or any gateway with a single outgoing flow, that has no name.
bool is_bridged_gateway(const bpmn::FlowNode& node, std::size_t outgoing_flows);

// Its name; an unnamed start or end event is 开始 / 结束, the words the BPMN export makes
// events of again.
std::string caption_of(const bpmn::FlowNode& node);

// What the drawing cannot show otherwise, one paragraph each: the documentation, the kind of
// element where the block's kind does not tell it, the lane (outermost first, `lane_path`),
// and a sub-process's inner elements, indented by depth.
std::string description_of(const bpmn::FlowNode& node, std::string_view lane_path);

// A text as the designer's property dialog gives it: line breaks as CR LF.
std::string with_crlf_breaks(std::string_view text);

}  // namespace flow
