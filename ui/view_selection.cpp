#include "ui/view_selection.h"

#include "app/designer.h"

namespace flow::ui {

SelectedItems selectedItems(const w_flow_design& designer) {
  const Selection& selection = designer.selection();
  SelectedItems items{selection.highlighted_nodes(), selection.highlighted_edges()};
  if (items.size() > 0) return items;
  const std::string& chosen = selection.object();
  if (const NodeId node = designer.model().node_named(chosen))
    items.nodes.push_back(node);
  else if (const EdgeId edge = FlowModel::edge_of_segment(chosen))
    items.edges.push_back(edge);
  return items;
}

}  // namespace flow::ui
