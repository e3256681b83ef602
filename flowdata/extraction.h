#pragma once
// The flow-data table of a drawing: one row per block with its text, description, predecessors
// and successors (from the connector tags), its node kind and the levels at which the flow
// reaches it. The rows are read from the drawing on the caller's thread; the node kinds and
// levels, which touch only the rows, may be worked out elsewhere (see `LevelWork`).

#include <functional>
#include <memory>

#include "core/drawing_source.h"
#include "engine/rowset.h"
#include "flowdata/flow_levels.h"
#include "platform/work_progress.h"

namespace flow {

// The layout of the flow-data table.
inline constexpr const char* kFlowDataLayout = "d_flow_design_flowdata";
// The column of each block's lane: the name of the lane that holds the block, null for a block
// in no lane (and for every block of a drawing without lanes).
inline constexpr const char* kLaneColumn = "obj_lane";

// Runs `work` (the node kinds and levels) and answers whether it ran to its end (false: the
// user cancelled it).
using LevelWork = std::function<bool(const std::function<void(WorkProgress&)>& work)>;
// Runs the work at once on the calling thread.
bool run_levels_here(const std::function<void(WorkProgress&)>& work);

// The blocks and connectors of `drawing` as rows of `rows` (layout kFlowDataLayout), in the
// order the extraction finds them: the blocks connectors join first, then the others.
void read_flow_rows(const DrawingSource& drawing, engine::RowSet& rows);

// The whole table, in the order the rows were found (a store handed to a caller); an
// incomplete one is never handed over: `table` then holds no rows.
FlowDataResult flow_data_store(const DrawingSource& drawing, std::unique_ptr<engine::RowSet>& table,
                               long max_levels, const LevelWork& run = run_levels_here);
// The table as the grid shows it, sorted by level, into `grid` only when complete.
FlowDataResult flow_data_for_grid(const DrawingSource& drawing, engine::RowSet& grid,
                                  long max_levels, const LevelWork& run = run_levels_here);

}  // namespace flow
