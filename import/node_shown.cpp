#include "import/node_shown.h"

#include <utility>

namespace flow {
namespace {

using Element = bpmn::NodeKind;

// An event's trigger in the user's words ("timer" → 定时).
std::string_view trigger_name(std::string_view trigger) {
  static constexpr std::pair<std::string_view, std::string_view> kTriggers[] = {
      {"message", "消息"},  {"timer", "定时"},       {"signal", "信号"},
      {"conditional", "条件"}, {"error", "错误"},     {"escalation", "升级"},
      {"compensate", "补偿"}, {"link", "链接"},       {"terminate", "终止"},
      {"cancel", "取消"},     {"multiple", "多种触发"},
  };
  for (const auto& [word, name] : kTriggers)
    if (word == trigger) return name;
  return trigger;
}

// Whether the block's kind alone gives the element back when the drawing is exported: a
// task and a user task, a sub-process or call activity (a 新建过程), an exclusive gateway (a
// decision), and a plain start or end event (an ellipse named 开始 / 结束).
bool kind_tells_itself(const bpmn::FlowNode& node) {
  switch (node.kind) {
    case Element::Task:
    case Element::UserTask:
    case Element::SubProcess:
    case Element::CallActivity:
    case Element::ExclusiveGateway:
      return true;
    case Element::StartEvent:
    case Element::EndEvent:
      return node.trigger.empty();
    default:
      return false;
  }
}

std::string kind_paragraph(const bpmn::FlowNode& node) {
  std::string line = "类型：" + std::string(bpmn::chinese_name(node.kind));
  if (!node.trigger.empty()) line += "（" + std::string(trigger_name(node.trigger)) + "）";
  return line;
}

std::string inner_paragraph(const bpmn::FlowNode& node) {
  std::string text = "子流程内的元素：";
  for (const bpmn::InnerElement& inner : node.inner) {
    text += "\n" + std::string(2 * static_cast<std::size_t>(inner.level), ' ');
    text += inner.name.empty() ? "（" + std::string(bpmn::chinese_name(inner.kind)) + "）"
                               : inner.name + "（" + std::string(bpmn::chinese_name(inner.kind)) + "）";
  }
  return text;
}

void add_paragraph(std::string& to, std::string_view paragraph) {
  if (paragraph.empty()) return;
  if (!to.empty()) to += '\n';
  to += paragraph;
}

}  // namespace

const Kind& block_kind_of(Element kind) {
  if (bpmn::is_gateway(kind)) return kind_row(flow::NodeKind::Decision);
  if (kind == Element::UserTask || kind == Element::ManualTask)
    return kind_row(flow::NodeKind::Rectangle);
  if (bpmn::is_sub_process(kind) || kind == Element::CallActivity)
    return kind_row(flow::NodeKind::RoundRectangle);
  return kind_row(flow::NodeKind::Ellipse);
}

bool is_bridged_gateway(const bpmn::FlowNode& node, std::size_t outgoing_flows) {
  if (!bpmn::is_gateway(node.kind) || !node.name.empty() || outgoing_flows == 0) return false;
  return node.kind == Element::ParallelGateway || outgoing_flows == 1;
}

std::string caption_of(const bpmn::FlowNode& node) {
  if (!node.name.empty()) return with_crlf_breaks(node.name);
  if (node.kind == Element::StartEvent) return "开始";
  if (node.kind == Element::EndEvent) return "结束";
  return {};
}

std::string description_of(const bpmn::FlowNode& node, std::string_view lane_path) {
  std::string text = node.documentation;
  if (!kind_tells_itself(node)) add_paragraph(text, kind_paragraph(node));
  if (!lane_path.empty()) add_paragraph(text, "泳道：" + std::string(lane_path));
  if (!node.inner.empty()) add_paragraph(text, inner_paragraph(node));
  return with_crlf_breaks(text);
}

std::string with_crlf_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace flow
