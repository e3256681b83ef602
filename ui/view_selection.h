#pragma once
// What the user has selected, as the window's furniture (the status bar, the menus) reads it
// from the designer's selection (interaction/selection.h).

#include <cstddef>
#include <vector>

#include "core/ids.h"

namespace flow {
class w_flow_design;
}

namespace flow::ui {

struct SelectedItems {
  std::vector<NodeId> nodes;
  std::vector<EdgeId> edges;
  std::size_t size() const { return nodes.size() + edges.size(); }
};

// The blocks and connectors the view shows highlighted; when none is, the block or connector
// the last click or the last placing chose (a block just placed is selected without the
// highlight); nothing for the background or no selection.
SelectedItems selectedItems(const w_flow_design& designer);

}  // namespace flow::ui
