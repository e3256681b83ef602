// The connectors of moved blocks, redrawn onto their routes.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "connectors/connector_drawing.h"
#include "connectors/layering.h"
#include "core/connector_tag.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"

namespace flow {

int ConnectorDrawing::redraw_touching(const std::vector<std::string>& names) {
  engine::Canvas& canvas = edits_.canvas();
  const edit_step step(edits_, "");
  canvas.SetRedraw(false);
  drag_mode_ = true;

  if (!names.empty()) {
    // A connector touches a moved block when its tag names the block itself (or its caption)
    // as start or end object. Comparing whole names keeps oval_1 from picking the connectors
    // of oval_12; looking them up keeps a layout that moves every block from comparing every
    // tag with every name.
    const std::unordered_set<std::string_view> moved(names.begin(), names.end());
    const auto names_moved = [&](const std::string& object) { return moved.count(object) > 0; };

    // The connectors 1 to the counter whose tags name the blocks, in that order: found from
    // the model instead of reading every connector's tag.
    bring_to_front_once([&] {
      for (const EdgeId edge : edits_.model().edges_naming(names)) {
        const int i = edge.value;
        if (i > edits_.counters().connectors()) break;
        line_tag tag = parse_line_tag_text(canvas.Describe(segment_name(i, 0) + ".tag"));
        if (!names_moved(tag.is_start_object) && !names_moved(tag.is_end_object)) continue;
        draw_line(tag.is_start_object, tag.is_end_object, i, tag.line_style, 0);
      }
    });
  }

  canvas.SetRedraw(true);
  drag_mode_ = false;
  return 1;
}

void ConnectorDrawing::follow(const std::vector<MovedNode>& moved) {
  std::vector<std::string> names;
  for (const MovedNode& node : moved) {
    const std::string& block = edits_.model().name_of(node.id);
    names.push_back(block);
    if (kinds::is_shape(block)) names.push_back(kinds::caption_of(block));
  }
  redraw_touching(names);
}

}  // namespace flow
