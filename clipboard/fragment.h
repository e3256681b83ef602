#pragma once
// A fragment of a drawing: what a copy takes and a paste gives back. It is blocks with all
// they are (the shape with its caption, or a text block, every property: size, colours,
// fonts, border, pen styles, the text and description, a picture's file) and the connectors
// between those blocks, as the canvas holds them, in their stacking order. A connector with an
// end outside the copy is left out: pasted, it would join blocks of another place.

#include <cstdint>
#include <string>
#include <vector>

#include "core/flow_model.h"
#include "engine/object.h"
#include "engine/object_box.h"

namespace flow {

struct Fragment {
  // The objects back to front, with the names they had.
  std::vector<engine::Object> objects;
  // The blocks' own names (a shape's, a text block's) in the order they were copied, and the
  // numbers of the connectors.
  std::vector<std::string> blocks;
  std::vector<int> connectors;

  bool empty() const { return blocks.empty(); }
  // The union of the blocks' boxes (a shape's, a text block's): what a paste places.
  engine::Box extent() const;
};

// The fragment of `nodes` (those on the canvas) and of the connectors between them. A
// picture's file, which the drawing may give relative to `directory` (the designer's current
// folder), is written whole, so that a paste in another folder or another designer still
// finds it.
Fragment copy_fragment(const FlowModel& model, const std::vector<NodeId>& nodes,
                       const std::string& directory);

}  // namespace flow
