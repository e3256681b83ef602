// flowtool flowdata: the flow-data table of a drawing file, as CSV or JSON, worked out by the
// designer itself on a canvas without a window.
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
#include "flowdata/flows.h"
#include "engine/canvas.h"
#include "engine/rowset.h"
#include "flowdata/extraction.h"

namespace flow::cli {
namespace {

constexpr const char* kUsage = "flowdata [--format csv|json] [--max-levels N] [--flows] FILE.PSR";

// RFC 4180: a field holding a comma, a quote or a line break is quoted, quotes doubled.
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The CSV table keeps the columns it always had, which the scripts that read it count on; the
// lane of each block is in the JSON output and in the designer's grid.
void write_csv(std::ostream& out, const engine::RowSet& rows) {
  std::vector<engine::Column> columns;
  for (const engine::Column& column : rows.Columns())
    if (column.name != kLaneColumn) columns.push_back(column);
  for (std::size_t c = 0; c < columns.size(); ++c)
    out << (c ? "," : "") << csv_field(columns[c].name);
  out << "\r\n";
  for (long row = 1; row <= rows.RowCount(); ++row) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c) out << ',';
      // Null is an empty field; numbers are written in decimal.
      if (auto value = rows.GetItemString(row, columns[c].name)) out << csv_field(*value);
    }
    out << "\r\n";
  }
}

// The rows as a JSON array of objects, each row's lines indented by `indent`.
void write_json(std::ostream& out, const engine::RowSet& rows, const std::string& indent = "  ") {
  const auto& columns = rows.Columns();
  out << "[";
  for (long row = 1; row <= rows.RowCount(); ++row) {
    out << (row > 1 ? ",\n" : "\n") << indent << "{";
    for (std::size_t c = 0; c < columns.size(); ++c) {
      out << (c ? ", " : "") << json_string(columns[c].name) << ": ";
      if (columns[c].numeric) {
        auto number = rows.GetItemNumber(row, columns[c].name);
        out << (number ? std::to_string(*number) : "null");
      } else {
        auto text = rows.GetItemString(row, columns[c].name);
        out << (text ? json_string(*text) : "null");
      }
    }
    out << "}";
  }
  const std::string close = indent.substr(0, indent.size() >= 2 ? indent.size() - 2 : 0);
  out << (rows.RowCount() ? "\n" + close + "]" : std::string("]"));
}

// The blocks' table and the flows' as one JSON object: {"blocks": [...], "flows": [...]}.
void write_json_with_flows(std::ostream& out, const engine::RowSet& rows, const engine::RowSet& flows) {
  out << "{\n  \"blocks\": ";
  write_json(out, rows, "    ");
  out << ",\n  \"flows\": ";
  write_json(out, flows, "    ");
  out << "\n}\n";
}

int usage_error(const std::string& problem) {
  return report_wrong_arguments("flowdata", problem, kUsage);
}

// Takes "--flows" out of `args` (up to a "--"); answers whether it was there.
bool take_flows(std::vector<std::string>& args) {
  bool found = false;
  for (std::size_t i = 0; i < args.size() && args[i] != "--";) {
    if (args[i] == "--flows") {
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
      found = true;
    } else {
      ++i;
    }
  }
  return found;
}

int run_flowdata(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  const bool flows = take_flows(rest);
  long max_levels = kDefaultMaxFlowLevels;
  if (std::string problem = take_max_levels(rest, max_levels); !problem.empty())
    return usage_error(problem);
  FileAndFormat chosen{"", "csv"};
  if (std::string problem = read_file_and_format(rest, {"csv", "json"}, chosen); !problem.empty())
    return usage_error(problem);
  const std::string& file = chosen.file;
  const std::string& format = chosen.format;

  std::unique_ptr<DrawingSource> drawing;
  if (std::string error = read_drawing_flow(drawing, file, "flowdata"); !error.empty())
    return report_failure("flowdata", error);

  engine::RowSet flow_rows;
  if (flows) read_flows(*drawing, flow_rows);
  if (flows && format == "csv") {
    // The flows alone need no levels worked out.
    write_csv(std::cout, flow_rows);
  } else {
    // Never a partial table: past the cap there is the message and no output at all.
    const std::unique_ptr<engine::RowSet> rows = flowdata_of(*drawing, "flowdata", max_levels);
    if (!rows) return 1;
    if (flows) {
      write_json_with_flows(std::cout, *rows, flow_rows);
    } else if (format == "json") {
      write_json(std::cout, *rows);
      std::cout << "\n";
    } else {
      write_csv(std::cout, *rows);
    }
  }
  std::cout.flush();
  if (!std::cout) return report_failure("flowdata", "无法写出结果");
  return 0;
}

const std::string kHelp = std::string(
    "把流程图解析为流程数据，每个块一行，写到标准输出。\n"
    "  --format csv    CSV（RFC 4180，UTF-8），第一行是列名（默认）\n"
    "  --format json   JSON 数组，每行一个对象，空项为 null\n"
    "  --max-levels N  层级数的上限（默认 1000000）；超过时停止解析，不输出表格\n"
    "  --flows         输出流向表：每条流向一行，列为 connector（流向）、from（起点）、to（终点）、\n"
    "                  label（条件）；与 --format json 一起时输出 {\"blocks\": [...], \"flows\": [...]}\n") + kModelFileHelp +
    "退出状态：0 成功；1 文件打不开、层级数超过上限或输出写不出；2 参数有误。";

const RegisterCommand registered("flowdata", kUsage, run_flowdata, kHelp);

}  // namespace
}  // namespace flow::cli
