#pragma once
// Running the built flowtool as a program from the tests: its exit status and what it wrote.
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace flowtool_run {

using ToolRun = program_run::ProgramRun;
using program_run::quoted;
using program_run::readFile;

// Runs flowtool with `args` (after `environment`, e.g. "QT_QPA_PLATFORM=offscreen ").
inline ToolRun flowtool(const std::vector<std::string>& args, const std::string& environment = "") {
  return program_run::run(FLOWTOOL_PATH, args, environment);
}

}  // namespace flowtool_run
