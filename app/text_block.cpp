// Free text blocks: a single text object with its own box, border and white background.

#include <string>

#include "app/designer.h"
#include "core/block_commands.h"

namespace flow {

void w_flow_design::ue_create_text() {
  tools_.arm_placing(kind_row(NodeKind::Text));
  point("text.cur");
}

void w_flow_design::wf_create_text_block(int pt_x, int pt_y, int default_width,
                                         int default_height, const std::string& border_style) {
  centre_on_point(pt_x, pt_y, default_width, default_height);
  wf_set_grid_position(pt_x, pt_y);
  wf_set_grid_position(default_width, default_height);

  BlockLook look;
  look.font_size = placing_.font_size;
  look.border = border_style;
  const NodeId node = edits_.add_block(
      kind_row(NodeKind::Text),
      {pt_x, pt_y, std::int64_t{pt_x} + default_width, std::int64_t{pt_y} + default_height}, look);
  const std::string& block = model_.name_of(node);
  placing_.last_block(NodeKind::Text) = block;
  selection_.set_object(block);
}

}  // namespace flow
