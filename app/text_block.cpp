// Free text blocks: a single text object with its own box, border and white background.

#include <string>

#include "app/designer.h"

namespace flow {

void w_flow_design::wf_create_text_block(int pt_x, int pt_y, int default_width,
                                         int default_height, const std::string& border_style) {
  BlockLook look;
  look.font_size = placing_.font_size;
  look.border = border_style;
  place_block(kind_row(NodeKind::Text), pt_x, pt_y, default_width, default_height, look);
}

}  // namespace flow
