// flowtool check: what in a drawing file would make its flow data wrong or surprising, one
// finding a line (or as JSON). Exit status 0 without errors, 1 with errors or when the file
// cannot be opened, 2 for wrong arguments.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/drawing_file.h"
#include "cli/file_and_format.h"
#include "cli/flowdata_of.h"
#include "cli/json_text.h"
#include "cli/max_levels.h"
#include "flowdata/flow_check.h"

namespace flow::cli {
namespace {

constexpr const char* kUsage = "check [--format text|json] [--max-levels N] FILE.PSR";

// severity, code, objects (comma-separated) and message, separated by tabs.
void write_text(std::ostream& out, const std::vector<FlowFinding>& findings) {
  for (const FlowFinding& finding : findings) {
    out << severity_word(finding.severity) << '\t' << finding.code << '\t';
    for (std::size_t i = 0; i < finding.objects.size(); ++i)
      out << (i ? "," : "") << finding.objects[i];
    out << '\t' << finding.message << '\n';
  }
}

void write_json(std::ostream& out, const std::vector<FlowFinding>& findings) {
  out << "[";
  for (std::size_t f = 0; f < findings.size(); ++f) {
    const FlowFinding& finding = findings[f];
    out << (f ? ",\n  {" : "\n  {") << "\"severity\": " << json_string(severity_word(finding.severity))
        << ", \"code\": " << json_string(finding.code) << ", \"objects\": [";
    for (std::size_t i = 0; i < finding.objects.size(); ++i)
      out << (i ? ", " : "") << json_string(finding.objects[i]);
    out << "], \"message\": " << json_string(finding.message) << "}";
  }
  out << (findings.empty() ? "]\n" : "\n]\n");
}

int run_check(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  long max_levels = kDefaultMaxFlowLevels;
  if (std::string problem = take_max_levels(rest, max_levels); !problem.empty())
    return report_wrong_arguments("check", problem, kUsage);
  FileAndFormat chosen{"", "text"};
  if (std::string problem = read_file_and_format(rest, {"text", "json"}, chosen);
      !problem.empty())
    return report_wrong_arguments("check", problem, kUsage);
  std::unique_ptr<DrawingSource> drawing;
  if (std::string error = read_drawing_flow(drawing, chosen.file, "check"); !error.empty())
    return report_failure("check", error);
  const std::unique_ptr<engine::RowSet> rows = flowdata_of(*drawing, "check", max_levels);
  if (!rows) return 1;
  std::vector<FlowFinding> findings = check_flow(*drawing, *rows);
  for (FlowFinding& finding : check_pictures(*drawing, chosen.file)) findings.push_back(std::move(finding));
  if (chosen.format == "json") {
    write_json(std::cout, findings);
  } else {
    write_text(std::cout, findings);
  }
  std::cout.flush();
  if (!std::cout) return report_failure("check", "无法写出结果");
  return has_errors(findings) ? 1 : 0;
}

const std::string kHelp = std::string(
    "检查流程图中会使流程数据出错或出人意料的地方，每个问题一行，写到标准输出。\n"
    "  --format text   每行以制表符分隔：级别（error 或 warning）、代码、对象、说明（默认）\n"
    "  --format json   JSON 数组，每个问题一个对象：severity、code、objects、message\n"
    "  --max-levels N  检查所依据的流程数据的层级数上限（默认 1000000）；超过时停止，不输出问题\n") +
    kModelFileHelp +
    "退出状态：0 没有错误（可以有警告）；1 有错误或文件打不开；2 参数有误。";

const RegisterCommand registered("check", kUsage, run_check, kHelp);

}  // namespace
}  // namespace flow::cli
