#pragma once
// The flow-data table of an opened drawing, worked out by the designer itself on a canvas
// without a window (the store variant: rows in the order the extraction inserts them).

#include <memory>

#include "app/designer.h"
#include "cli/headless_window_system.h"
#include "engine/canvas.h"
#include "engine/rowset.h"

namespace flow::cli {

inline std::unique_ptr<engine::RowSet> flowdata_of(engine::Canvas& canvas) {
  HeadlessWindowSystem ws;
  w_flow_design designer(canvas, ws);
  std::unique_ptr<engine::RowSet> rows;
  designer.wf_getflowdata(rows);
  ws.drain();
  return rows;
}

}  // namespace flow::cli
