#pragma once
// The flow-data table of an opened drawing, worked out by the designer itself on a canvas
// without a window (the store variant: rows in the order the extraction inserts them).

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/designer.h"
#include "cli/headless_window_system.h"
#include "engine/canvas.h"
#include "engine/rowset.h"

namespace flow::cli {

// Null when the table could not be completed (more level entries than `max_levels`), after
// telling why on standard error as "flowtool <command>: ...": a partial table is never handed
// on.
inline std::unique_ptr<engine::RowSet> flowdata_of(engine::Canvas& canvas,
                                                   std::string_view command,
                                                   long max_levels = kDefaultMaxFlowLevels) {
  HeadlessWindowSystem ws;
  w_flow_design designer(canvas, ws);
  designer.il_max_flow_levels = max_levels;
  std::unique_ptr<engine::RowSet> rows;
  const FlowDataResult result = designer.wf_getflowdata(rows);
  ws.drain();
  if (result == FlowDataResult::Complete) return rows;
  std::cerr << "flowtool " << command << ": "
            << (result == FlowDataResult::TooManyLevels ? too_many_flow_levels_message(max_levels)
                                                        : std::string("cancelled"))
            << "\n";
  return nullptr;
}

}  // namespace flow::cli
