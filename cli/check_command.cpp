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
#include "flowdata/flow_check.h"

namespace flow::cli {
namespace {

constexpr const char* kUsage = "check [--format text|json] FILE.PSR";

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
  FileAndFormat chosen{"", "text"};
  if (std::string problem = read_file_and_format(args, {"text", "json"}, chosen);
      !problem.empty()) {
    std::cerr << "flowtool check: " << problem << "\nusage: flowtool " << kUsage << "\n";
    return 2;
  }
  engine::Canvas canvas;
  if (std::string error = open_drawing_file(canvas, chosen.file); !error.empty()) {
    std::cerr << "flowtool check: " << error << "\n";
    return 1;
  }
  const std::unique_ptr<engine::RowSet> rows = flowdata_of(canvas, "check");
  if (!rows) return 1;
  const std::vector<FlowFinding> findings = check_flow(canvas, *rows);
  if (chosen.format == "json") {
    write_json(std::cout, findings);
  } else {
    write_text(std::cout, findings);
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "flowtool check: cannot write the output\n";
    return 1;
  }
  return has_errors(findings) ? 1 : 0;
}

const RegisterCommand registered("check", kUsage, run_check);

}  // namespace
}  // namespace flow::cli
