#include "bpmn/bpmn_process.h"

#include <array>

namespace flow::bpmn {
namespace {

struct Element {
  NodeKind kind;
  std::string_view name;     // in the model namespace
  std::string_view chinese;  // as the user is told of it
};

constexpr std::array<Element, 21> kElements = {{
    {NodeKind::Task, "task", "任务"},
    {NodeKind::UserTask, "userTask", "用户任务"},
    {NodeKind::ManualTask, "manualTask", "手工任务"},
    {NodeKind::ServiceTask, "serviceTask", "服务任务"},
    {NodeKind::ScriptTask, "scriptTask", "脚本任务"},
    {NodeKind::BusinessRuleTask, "businessRuleTask", "业务规则任务"},
    {NodeKind::SendTask, "sendTask", "发送任务"},
    {NodeKind::ReceiveTask, "receiveTask", "接收任务"},
    {NodeKind::SubProcess, "subProcess", "子流程"},
    {NodeKind::Transaction, "transaction", "事务子流程"},
    {NodeKind::AdHocSubProcess, "adHocSubProcess", "自由子流程"},
    {NodeKind::CallActivity, "callActivity", "调用活动"},
    {NodeKind::ExclusiveGateway, "exclusiveGateway", "排他网关"},
    {NodeKind::InclusiveGateway, "inclusiveGateway", "包容网关"},
    {NodeKind::ParallelGateway, "parallelGateway", "并行网关"},
    {NodeKind::EventBasedGateway, "eventBasedGateway", "事件网关"},
    {NodeKind::ComplexGateway, "complexGateway", "复杂网关"},
    {NodeKind::StartEvent, "startEvent", "开始事件"},
    {NodeKind::EndEvent, "endEvent", "结束事件"},
    {NodeKind::IntermediateCatchEvent, "intermediateCatchEvent", "中间捕获事件"},
    {NodeKind::IntermediateThrowEvent, "intermediateThrowEvent", "中间抛出事件"},
}};

}  // namespace

std::string_view element_name(NodeKind kind) {
  for (const Element& element : kElements)
    if (element.kind == kind) return element.name;
  return {};
}

std::string_view chinese_name(NodeKind kind) {
  for (const Element& element : kElements)
    if (element.kind == kind) return element.chinese;
  return {};
}

const NodeKind* kind_of_element(std::string_view name) {
  for (const Element& element : kElements)
    if (element.name == name) return &element.kind;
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
