#include "cli/bpmn_export.h"

#include <filesystem>
#include <iostream>

#include "cli/drawing_file.h"
#include "cli/flowdata_of.h"
#include "flowdata/bpmn_export.h"

namespace flow::cli {

int export_bpmn(const std::string& input, const std::string& output) {
  engine::Canvas canvas;
  if (std::string error = open_drawing_file(canvas, input); !error.empty()) {
    std::cerr << "flowtool export: " << error << "\n";
    return 1;
  }
  const std::unique_ptr<engine::RowSet> rows = flowdata_of(canvas, "export");
  if (!rows) return 1;
  const FlowDrawing drawing = read_flow_drawing(canvas, *rows);
  // The process is named after the drawing file.
  const BpmnDocument document =
      bpmn_document(drawing, std::filesystem::path(input).stem().string());
  for (const LeftOutConnector& left : document.left_out) {
    std::cerr << "flowtool export: warning: connector " << left.connector << " left out: "
              << (left.missing_start ? "its start object " : "its end object ")
              << (left.missing.empty() ? "is not named" : "'" + left.missing + "' does not exist")
              << "\n";
  }
  if (std::string error = write_bpmn_file(output, document); !error.empty()) {
    std::cerr << "flowtool export: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace flow::cli
