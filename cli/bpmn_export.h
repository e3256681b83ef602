#pragma once
// flowtool export to a .bpmn file: BPMN 2.0 XML of the drawing and its flow data. Needs no
// window system.

#include <string>

namespace flow::cli {

// Exports the drawing file `input` to `output` ("-": standard output); connectors left out
// are reported on stderr. Answers the exit status (0, or 1 when the drawing cannot be opened
// or the file written). `executable` marks the process as one an engine may run.
int export_bpmn(const std::string& input, const std::string& output, long max_levels,
                bool executable);

}  // namespace flow::cli
