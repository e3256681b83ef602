#include "bpmn/reading_notes.h"

#include <string_view>
#include <utility>

namespace flow::bpmn {
namespace {

// The Chinese name of a kind of element a drawing does not show.
std::string kind_name(std::string_view element) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"boundaryEvent", "边界事件"},
      {"dataObjectReference", "数据对象"},
      {"dataStoreReference", "数据存储"},
      {"dataInputAssociation", "数据输入关联"},
      {"dataOutputAssociation", "数据输出关联"},
      {"messageFlow", "消息流"},
      {"group", "分组"},
      {"multiInstanceLoopCharacteristics", "多实例标记"},
      {"standardLoopCharacteristics", "循环标记"},
      {"sequenceFlow", "连到未显示元素的顺序流"},
      {"association", "连到未显示元素或顺序流的关联"},
      {"conversation", "会话"},
      {"conversationLink", "会话连线"},
      {"choreographyTask", "编排任务"},
  };
  for (const auto& [name, chinese] : kNames)
    if (name == element) return std::string(chinese);
  return "<bpmn:" + std::string(element) + ">";
}

std::string quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

std::string pools_line(const BpmnProcess& process) {
  std::string line = "文件有 " + std::to_string(process.other_pools.size() + 1) + " 个池，只打开了第一个";
  if (!process.pool.empty() || !process.name.empty())
    line += quoted(process.pool.empty() ? process.name : process.pool);
  line += "；没有打开：";
  for (std::size_t i = 0; i < process.other_pools.size(); ++i)
    line += (i ? "、" : "") + quoted(process.other_pools[i]);
  return line;
}

std::string left_out_line(const BpmnProcess& process) {
  std::string line = "没有显示的元素：";
  for (std::size_t i = 0; i < process.left_out.size(); ++i) {
    const LeftOut& entry = process.left_out[i];
    line += (i ? "，" : "") + kind_name(entry.element) + " " + std::to_string(entry.count) + " 个";
  }
  return line;
}

}  // namespace

std::vector<std::string> reading_notes(const BpmnProcess& process) {
  std::vector<std::string> lines;
  if (!process.other_pools.empty()) lines.push_back(pools_line(process));
  if (!process.left_out.empty()) lines.push_back(left_out_line(process));
  for (const Problem& problem : process.problems) lines.push_back(problem.text());
  return lines;
}

}  // namespace flow::bpmn
