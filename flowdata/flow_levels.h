#pragma once
// The level walk and the node pass of the flow-data extraction, on a row store alone: they
// read no canvas and no designer state, so the designer can run them off the window thread.
//
// The level lists grow with the number of paths through the flow, which a branching drawing
// makes exponential in its size; a cap on the total number of level entries stops such a walk
// with a clear result instead of letting it run for hours.

#include <string>

#include "platform/work_progress.h"
#include "engine/rowset.h"

namespace flow {

enum class FlowDataResult {
  Complete,
  TooManyLevels,  // the level entries would exceed the cap: the table is incomplete
  Cancelled,      // the user stopped it: the table is incomplete
};

inline constexpr long kDefaultMaxFlowLevels = 1000000;

// "流程分支过多：层级数超过 <cap>，已停止解析"
std::string too_many_flow_levels_message(long cap);

// Node kinds and levels of a table whose rows carry their predecessor and successor lists and
// chk 0: every row gets its flow_prop, and each start node's flow is walked before the next row
// is looked at. At most `max_levels` level entries are written in all (start nodes' ",1,"
// included); `progress`, when given, hears how many entries of the cap are used and can cancel.
FlowDataResult mark_flow_nodes(engine::RowSet& rows, long max_levels,
                               WorkProgress* progress = nullptr);

// One outermost call of the level walk: the successor list `next` at `level`, honouring the
// marks (chk) the table already holds; every mark is 0 afterwards. At most `max_levels` entries
// are appended.
FlowDataResult walk_flow_levels(engine::RowSet& rows, const std::string& next, long level,
                                long max_levels);

}  // namespace flow
