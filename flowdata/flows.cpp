#include "flowdata/flows.h"

#include "flowdata/flow_drawing.h"

namespace flow {

void read_flows(const DrawingSource& drawing, engine::RowSet& rows) {
  rows.SetDataObject(kFlowsLayout);
  for (const FlowConnector& connector : read_flow_connectors(drawing)) {
    const long row = rows.InsertRow(0);
    rows.SetItem(row, "connector", connector.name);
    rows.SetItem(row, "from", connector.start);
    rows.SetItem(row, "to", connector.end);
    rows.SetItem(row, "label", connector.label);
  }
}

}  // namespace flow
