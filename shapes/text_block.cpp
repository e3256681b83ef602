// Free text blocks: a single text object with its own box, border and white background.

#include <string>

#include "app/designer.h"
#include "core/edit_step.h"
#include "shapes/block_commands.h"

namespace flow {

void w_flow_design::ue_create_text() {
  is_state = "text_t";
  wf_modifydw("Canvas.Pointer='text.cur'");
}

void w_flow_design::wf_create_text_block(int pt_x, int pt_y, int default_width,
                                         int default_height, const std::string& border_style) {
  centre_on_point(pt_x, pt_y, default_width, default_height);
  wf_set_grid_position(pt_x, pt_y);
  wf_set_grid_position(default_width, default_height);

  ++ii_text_cnt;
  const std::string block = "text_" + std::to_string(ii_text_cnt);
  is_lasttext_obj = block;
  const edit_step step(*this, "放置 " + block);

  wf_modifydw(text_create_command({block, border_style, true, std::to_string(pt_x),
                                   std::to_string(pt_y), std::to_string(default_height),
                                   std::to_string(default_width), is_font_size, "16777215"}));

  is_selected_object = block;
  is_selected_object_color_attribute = "color";
}

}  // namespace flow
