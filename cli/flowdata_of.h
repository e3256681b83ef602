#pragma once
// The flow-data table of an opened drawing (the store variant: rows in the order the
// extraction inserts them), worked out from the drawing itself, without a window.

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "core/drawing_source.h"
#include "engine/rowset.h"
#include "flowdata/extraction.h"

namespace flow::cli {

// Null when the table could not be completed (more level entries than `max_levels`), after
// telling why on standard error as "flowtool <command>: ...": a partial table is never handed
// on.
inline std::unique_ptr<engine::RowSet> flowdata_of(const DrawingSource& drawing,
                                                   std::string_view command,
                                                   long max_levels = kDefaultMaxFlowLevels) {
  std::unique_ptr<engine::RowSet> rows;
  const FlowDataResult result = flow_data_store(drawing, rows, max_levels);
  if (result == FlowDataResult::Complete) return rows;
  report_failure(command, result == FlowDataResult::TooManyLevels
                              ? too_many_flow_levels_message(max_levels)
                              : std::string("已取消"));
  return nullptr;
}

}  // namespace flow::cli
