#pragma once
// 导出 BPMN: the drawing and its flow data written as a BPMN 2.0 file for workflow engines and
// modelers, with what the user is told of it.

#include <string>

#include "core/drawing_source.h"
#include "engine/rowset.h"
#include "platform/window_system.h"

namespace flow {

// The process takes the drawing's own name, or the exported file's for a new drawing.
std::string bpmn_process_name(const std::string& drawing_file, const std::string& path);

// Writes `drawing`, whose complete flow-data table (store variant) is `rows`, to
// `path`, and tells the user of a failure, or of connectors left out because an end of theirs
// does not exist.
void write_bpmn_export(WindowSystem& ws, const DrawingSource& drawing, const engine::RowSet& rows,
                       const std::string& process, const std::string& path);

}  // namespace flow
