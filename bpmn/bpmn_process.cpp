#include "bpmn/bpmn_process.h"

#include <array>
#include <utility>

namespace flow::bpmn {
namespace {

constexpr std::array<std::pair<NodeKind, std::string_view>, 21> kElements = {{
    {NodeKind::Task, "task"},
    {NodeKind::UserTask, "userTask"},
    {NodeKind::ManualTask, "manualTask"},
    {NodeKind::ServiceTask, "serviceTask"},
    {NodeKind::ScriptTask, "scriptTask"},
    {NodeKind::BusinessRuleTask, "businessRuleTask"},
    {NodeKind::SendTask, "sendTask"},
    {NodeKind::ReceiveTask, "receiveTask"},
    {NodeKind::SubProcess, "subProcess"},
    {NodeKind::Transaction, "transaction"},
    {NodeKind::AdHocSubProcess, "adHocSubProcess"},
    {NodeKind::CallActivity, "callActivity"},
    {NodeKind::ExclusiveGateway, "exclusiveGateway"},
    {NodeKind::InclusiveGateway, "inclusiveGateway"},
    {NodeKind::ParallelGateway, "parallelGateway"},
    {NodeKind::EventBasedGateway, "eventBasedGateway"},
    {NodeKind::ComplexGateway, "complexGateway"},
    {NodeKind::StartEvent, "startEvent"},
    {NodeKind::EndEvent, "endEvent"},
    {NodeKind::IntermediateCatchEvent, "intermediateCatchEvent"},
    {NodeKind::IntermediateThrowEvent, "intermediateThrowEvent"},
}};

}  // namespace

std::string_view element_name(NodeKind kind) {
  for (const auto& [k, name] : kElements)
    if (k == kind) return name;
  return {};
}

const NodeKind* kind_of_element(std::string_view name) {
  for (const auto& entry : kElements)
    if (entry.second == name) return &entry.first;
  return nullptr;
}

bool is_gateway(NodeKind kind) {
  return kind >= NodeKind::ExclusiveGateway && kind <= NodeKind::ComplexGateway;
}

bool is_event(NodeKind kind) {
  return kind >= NodeKind::StartEvent && kind <= NodeKind::IntermediateThrowEvent;
}

bool is_sub_process(NodeKind kind) {
  return kind == NodeKind::SubProcess || kind == NodeKind::Transaction ||
         kind == NodeKind::AdHocSubProcess;
}

std::string Problem::text() const {
  return "第 " + std::to_string(place.line) + " 行第 " + std::to_string(place.column) + " 列：" +
         message;
}

const FlowNode* BpmnProcess::find_node(std::string_view id) const {
  for (const FlowNode& node : nodes)
    if (node.id == id) return &node;
  return nullptr;
}

}  // namespace flow::bpmn
