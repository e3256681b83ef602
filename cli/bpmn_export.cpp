#include "cli/bpmn_export.h"

#include <filesystem>
#include <iostream>
#include <vector>

#include "cli/command.h"
#include "cli/drawing_file.h"
#include "cli/flowdata_of.h"
#include "flowdata/bpmn_export.h"

namespace flow::cli {

int export_bpmn(const std::string& input, const std::string& output, long max_levels,
                bool executable) {
  std::unique_ptr<DrawingSource> source;
  if (std::string error = read_drawing_flow(source, input, "export"); !error.empty())
    return report_failure("export", error);
  const std::unique_ptr<engine::RowSet> rows = flowdata_of(*source, "export", max_levels);
  if (!rows) return 1;
  const FlowDrawing drawing = read_flow_drawing(*source, *rows);
  // The process is named after the drawing file. The document is written as it is made.
  const std::string process = std::filesystem::path(input).stem().string();
  const BpmnOptions options{executable};
  std::vector<LeftOutConnector> left_out;
  bool written_out = true;
  engine::SaveResult written;
  if (output == "-") {
    written_out = write_bpmn(drawing, process, [](std::string_view piece) {
      std::cout.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      return static_cast<bool>(std::cout);
    }, left_out, options);
    written_out = written_out && std::cout.flush();
  } else {
    written = write_bpmn_file(output, drawing, process, left_out, options);
  }
  for (const LeftOutConnector& left : left_out) {
    std::cerr << "flowtool export: 警告：流向 " << left.connector
              << (left.missing_start ? " 的起点对象" : " 的终点对象")
              << (left.missing.empty() ? "没有名称" : " " + left.missing + " 不存在")
              << "，没有导出\n";
  }
  if (!written_out) return report_failure("export", "无法写出结果");
  if (!written.ok())
    return report_failure("export", file_failure_line("无法写入 " + output,
                                                      engine::FileProblemOf(written.problem),
                                                      output, written.message));
  return 0;
}

}  // namespace flow::cli
