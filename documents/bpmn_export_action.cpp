// 导出 BPMN: the drawing and its flow data written as a BPMN 2.0 file for workflow engines
// and modelers. The drawing itself is left as it is (its modified flag too).
#include <filesystem>
#include <string>

#include "app/designer.h"
#include "documents/file_failure_text.h"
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

void w_flow_design::ue_export_bpmn() {
  // The one export dialog, so that the file is asked for in one way, with the same name
  // offered and the same folder.
  PictureRequest request = wf_picture_request();
  request.bpmn_chosen = true;
  ws.exportPicture(dw_drawing, request);
}

void w_flow_design::wf_export_bpmn_to(const std::string& path) {
  // The process takes the drawing's own name, or the exported file's for a new drawing.
  const std::string process =
      std::filesystem::path(is_filename.empty() ? path : is_filename).stem().string();
  const bool modified = ib_modified;
  std::unique_ptr<engine::RowSet> rows;
  // Drops the selection, whose colours are no part of the drawing.
  const FlowDataResult result = wf_getflowdata(rows);
  wf_set_modified(modified);
  // A model is written from the complete flow data only.
  if (result == FlowDataResult::TooManyLevels)
    ws.messageBox(kTitle, too_many_flow_levels_message(il_max_flow_levels), Icon::Exclamation,
                  Buttons::Ok, 1);
  if (result != FlowDataResult::Complete) return;
  ws.setBusyPointer(true);
  const BpmnDocument document = bpmn_document(read_flow_drawing(dw_drawing, *rows), process);
  const engine::SaveResult written = write_bpmn_file(path, document);
  ws.setBusyPointer(false);
  if (!written.ok()) {
    ws.messageBox(kTitle,
                  file_failure_message("导出 BPMN 失败", engine::FileProblemOf(written.problem),
                                       path, written.message),
                  Icon::Exclamation, Buttons::Ok, 1);
    return;
  }
  if (!document.left_out.empty()) {
    ws.messageBox(kTitle,
                  "已导出。以下流向的起点或终点对象不存在，没有导出：" +
                      connector_list(document.left_out),
                  Icon::Information, Buttons::Ok, 1);
  }
  ws.reportDone("已导出 " + std::filesystem::path(path).filename().string());
}

}  // namespace flow
