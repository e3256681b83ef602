#pragma once
// A fragment of a drawing: what a copy takes and a paste gives back. It is blocks with all
// they are (the shape with its caption, or a text block, every property: size, colours,
// fonts, border, pen styles, the text and description, a picture's file) and the connectors
// between those blocks, as the canvas holds them, in their stacking order. A connector with an
// end outside the copy is left out: pasted, it would join blocks of another place.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/flow_model.h"
#include "engine/object.h"
#include "engine/object_box.h"

// Kept out of the header: Qt sources include it, and the property tables use words Qt takes.
namespace engine {
struct ValueStores;
enum class PropId;
}  // namespace engine

namespace flow {

struct Fragment {
  Fragment();
  // Where the objects' texts and looks live: a fragment outlives the drawing it was copied
  // from, or read from, and shares nothing with it. Copies of a fragment share the stores,
  // which only grow.
  std::shared_ptr<engine::ValueStores> stores;
  // The objects back to front, with the names they had, their texts in `stores`.
  std::vector<engine::Object> objects;
  // The blocks' own names (a shape's, a text block's) in the order they were copied, and the
  // numbers of the connectors.
  std::vector<std::string> blocks;
  std::vector<int> connectors;

  bool empty() const { return blocks.empty(); }
  // `objects` taken into the fragment, behind those it holds, with their texts and looks.
  void keep(const std::vector<const engine::Object*>& taken);
  // Gives one of the fragment's objects a new name, or a new tag or picture file.
  void rename(engine::Object& object, std::string_view name) const;
  void set_text(engine::Object& object, engine::PropId id, std::string_view value) const;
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
