// Deleting a block with its caption and every connector that starts or ends at it.
#include "shapes/block_removal.h"

#include <algorithm>

#include "core/connector_tag.h"
#include "core/object_kinds.h"

namespace flow {

std::vector<std::string> destroyed_names(const std::string& selected) {
  if (kinds::is_caption(selected)) return {selected, kinds::shape_of_caption(selected)};
  if (kinds::is_shape(selected)) return {selected, kinds::caption_of(selected)};
  return {selected};
}

void remove_connectors_of(Edits& edits, const std::vector<std::string>& names) {
  const auto names_one_of = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // The connectors that start or end at the block, found from the model; each is checked
  // against its tag as read now, and deleted in ascending order.
  for (const EdgeId edge : edits.model().edges_naming(names)) {
    const int line_num = edge.value;
    if (line_num > edits.counters().connectors()) break;
    const line_tag tag =
        parse_line_tag_text(edits.canvas().Describe(segment_name(line_num, 0) + ".tag"));
    if (names_one_of(tag.is_start_object) || names_one_of(tag.is_end_object))
      edits.remove_edge(line_num);
  }
}

}  // namespace flow
