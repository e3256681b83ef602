#pragma once
// The flows of a drawing as a table of their own: one row per connector, by its object name,
// the objects its tag joins, by theirs, as the flow-data table names them, and the condition
// it carries (its label; empty for none), in the order the connectors were drawn.

#include "core/drawing_source.h"
#include "engine/rowset.h"

namespace flow {

// The layout of the flows table: connector, from, to, label.
inline constexpr const char* kFlowsLayout = "d_flow_design_flows";

// Fills `rows` (given the flows layout, its rows replaced) with the flows of `drawing`.
void read_flows(const DrawingSource& drawing, engine::RowSet& rows);

}  // namespace flow
