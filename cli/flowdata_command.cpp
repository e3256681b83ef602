// flowtool flowdata: the flow-data table of a drawing file, as CSV or JSON, worked out by the
// designer itself on a canvas without a window.
#include <charconv>
#include <iostream>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/designer.h"
#include "cli/command.h"
#include "cli/drawing_file.h"
#include "cli/headless_window_system.h"
#include "engine/canvas.h"
#include "engine/rowset.h"

namespace flow::cli {
namespace {

constexpr const char* kUsage = "flowdata [--format csv|json] [--max-levels N] FILE.PSR";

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

std::string json_string(const std::string& text) {
  static const char* const hex = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += hex[(c >> 4) & 0xF];
          out += hex[c & 0xF];
        } else {
          out += c;  // UTF-8 passes through as it is
        }
    }
  }
  return out + "\"";
}

void write_csv(std::ostream& out, const engine::RowSet& rows) {
  const auto& columns = rows.Columns();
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

void write_json(std::ostream& out, const engine::RowSet& rows) {
  const auto& columns = rows.Columns();
  out << "[";
  for (long row = 1; row <= rows.RowCount(); ++row) {
    out << (row > 1 ? ",\n  {" : "\n  {");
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
  out << (rows.RowCount() ? "\n]\n" : "]\n");
}

int usage_error(const std::string& problem) {
  std::cerr << "flowtool flowdata: " << problem << "\nusage: flowtool " << kUsage << "\n";
  return 2;
}

// A positive whole number in decimal, within what a long holds.
std::optional<long> positive_number(const std::string& text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

int run_flowdata(const std::vector<std::string>& args) {
  std::string format = "csv";
  long max_levels = kDefaultMaxFlowLevels;
  std::string file;
  bool have_file = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--format") {
      if (i + 1 >= args.size()) return usage_error("--format needs csv or json");
      format = args[++i];
    } else if (arg.rfind("--format=", 0) == 0) {
      format = arg.substr(9);
    } else if (arg == "--max-levels" || arg.rfind("--max-levels=", 0) == 0) {
      std::string value;
      if (arg == "--max-levels") {
        if (i + 1 >= args.size()) return usage_error("--max-levels needs a number");
        value = args[++i];
      } else {
        value = arg.substr(13);
      }
      const auto number = positive_number(value);
      if (!number)
        return usage_error("--max-levels needs a whole number of 1 or more, not '" + value + "'");
      max_levels = *number;
    } else if (arg == "--") {
      if (i + 1 < args.size()) {
        if (have_file || i + 2 < args.size()) return usage_error("give one drawing file");
        file = args[++i];
        have_file = true;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return usage_error("unknown option '" + arg + "'");
    } else {
      if (have_file) return usage_error("give one drawing file");
      file = arg;
      have_file = true;
    }
  }
  if (format != "csv" && format != "json") return usage_error("unknown format '" + format + "'");
  if (!have_file) return usage_error("no drawing file given");

  engine::Canvas canvas;
  if (std::string error = open_drawing_file(canvas, file); !error.empty()) {
    std::cerr << "flowtool flowdata: " << error << "\n";
    return 1;
  }

  HeadlessWindowSystem ws;
  w_flow_design designer(canvas, ws);
  designer.il_max_flow_levels = max_levels;
  std::unique_ptr<engine::RowSet> rows;
  const FlowDataResult result = designer.wf_getflowdata(rows);
  ws.drain();
  // Never a partial table: past the cap there is the message and no output at all.
  if (result != FlowDataResult::Complete) {
    std::cerr << "flowtool flowdata: "
              << (result == FlowDataResult::TooManyLevels ? too_many_flow_levels_message(max_levels)
                                                          : std::string("cancelled"))
              << "\n";
    return 1;
  }

  if (format == "json") {
    write_json(std::cout, *rows);
  } else {
    write_csv(std::cout, *rows);
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "flowtool flowdata: cannot write the output\n";
    return 1;
  }
  return 0;
}

const RegisterCommand registered("flowdata", kUsage, run_flowdata);

}  // namespace
}  // namespace flow::cli
