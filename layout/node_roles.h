#pragma once
// Which part each node plays in a layout: a block of the layered flow, a note that goes
// beside the one block it is joined to, or an object joined to nothing that keeps its place.

#include <cstddef>
#include <vector>

#include "layout/layout_graph.h"

namespace flow::layout {

enum class Role { Flow, Note, Fixed };

struct NodeRoles {
  std::vector<Role> role;            // one per node
  std::vector<std::size_t> anchor;   // for a note, the block it stays beside
};

// Objects the caller keeps in place are fixed. Flow blocks and decisions always take part in
// the flow, joined or not. A text block joined to exactly one object is a note beside it
// (unless that object is itself such a text: two texts joined only to each other are a small
// flow of their own); a text joined to several is a node of the flow, as the flow data takes
// it. Texts and pictures joined to nothing keep their places.
NodeRoles assign_roles(const LayoutGraph& graph);

}  // namespace flow::layout
