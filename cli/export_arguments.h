#pragma once
// The arguments of `flowtool export`: the drawing, the output and the picture's options.

#include <optional>
#include <string>
#include <vector>

#include "render/export_options.h"

namespace flow::cli {

struct ExportArguments {
  std::string input;
  std::string output;  // "-" for standard output
  std::string format;  // --format, "" to take the output's extension
  ui::ExportOptions options;
  bool scaleGiven = false;
  bool backgroundGiven = false;
  bool pageGiven = false;
  bool executable = false;  // --executable: a BPMN process an engine may run
  // BPMN only: the cap on the level entries of the flow data it is built on.
  long maxLevels = 1000000;
  bool maxLevelsGiven = false;
  bool help = false;
};

// The parsed arguments, or nullopt with `error` saying what is wrong.
std::optional<ExportArguments> parseExportArguments(const std::vector<std::string>& args,
                                                    std::string& error);

extern const char* const kExportUsage;
// What `flowtool help export` shows below the usage line.
const std::string& export_options_help();

}  // namespace flow::cli
