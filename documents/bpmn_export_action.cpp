// 导出 BPMN: the drawing and its flow data written as a BPMN 2.0 file for workflow engines
// and modelers. The drawing itself is left as it is (its modified flag too).
#include <filesystem>
#include <string>
#include <vector>

#include "documents/bpmn_export_action.h"
#include "core/file_failure_text.h"
#include "flowdata/bpmn_export.h"
#include "flowdata/flow_levels.h"

namespace flow {
namespace {

constexpr const char* kTitle = "导出 BPMN";

// The names of the connectors left out, "line_3、line_5".
std::string connector_list(const std::vector<LeftOutConnector>& left_out) {
  std::string list;
  const std::string* previous = nullptr;
  for (const LeftOutConnector& left : left_out) {
    // A connector whose both ends are missing is left out once, reported twice in a row.
    if (previous && *previous == left.connector) continue;
    list += (list.empty() ? "" : "、") + left.connector;
    previous = &left.connector;
  }
  return list;
}

}  // namespace

std::string bpmn_process_name(const std::string& drawing_file, const std::string& path) {
  return std::filesystem::path(drawing_file.empty() ? path : drawing_file).stem().string();
}

void write_bpmn_export(WindowSystem& ws, const DrawingSource& drawing, const engine::RowSet& rows,
                       const std::string& process, const std::string& path) {
  ws.setBusyPointer(true);
  std::vector<LeftOutConnector> left_out;
  const engine::SaveResult written =
      write_bpmn_file(path, read_flow_drawing(drawing, rows), process, left_out);
  ws.setBusyPointer(false);
  if (!written.ok()) {
    ws.messageBox(kTitle,
                  file_failure_message("导出 BPMN 失败", engine::FileProblemOf(written.problem),
                                       path, written.message),
                  Icon::Exclamation, Buttons::Ok, 1);
    return;
  }
  if (!left_out.empty()) {
    ws.messageBox(kTitle,
                  "已导出。以下流向的起点或终点对象不存在，没有导出：" +
                      connector_list(left_out),
                  Icon::Information, Buttons::Ok, 1);
  }
  ws.reportDone("已导出 " + std::filesystem::path(path).filename().string());
}

}  // namespace flow
