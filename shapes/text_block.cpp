// Free text blocks: a single text object with its own box, border and white background.

#include <cmath>
#include <string>

#include "app/designer.h"

namespace flow {

void w_flow_design::ue_create_text() {
  is_state = "text_t";
  wf_modifydw("Canvas.Pointer='text.cur'");
}

void w_flow_design::wf_create_text_block(int pt_x, int pt_y, int default_width,
                                         int default_height, const std::string& border_style) {
  pt_x = static_cast<int>(std::trunc(pt_x - default_width * 0.5));
  pt_y = static_cast<int>(std::trunc(pt_y - default_height * 0.5));
  wf_set_grid_position(pt_x, pt_y);
  wf_set_grid_position(default_width, default_height);

  ++ii_text_cnt;
  const std::string block = "text_" + std::to_string(ii_text_cnt);
  is_lasttext_obj = block;

  std::string command = "create text(band=detail";
  command += " color='0' alignment='2' border='" + border_style + "'";
  command += " height.autosize=No ";
  command += " moveable=1 ";
  command += " resizeable=1 ";
  command += " x='" + std::to_string(pt_x) + "'";
  command += " y='" + std::to_string(pt_y) + "'";
  command += " height='" + std::to_string(default_height) + "'";
  command += " width='" + std::to_string(default_width) + "'";
  command += " text='none'";
  command += " name=" + block + " ";
  command += " tag='' ";
  command += " font.face='Arial' ";
  command += " font.height='" + is_font_size + "' ";
  command += " font.weight='400' ";
  command += " font.family='2' ";
  command += " font.pitch='2' ";
  command += " font.charset='0' ";
  command += " font.italic='0' ";
  command += " font.strikethrough='0' ";
  command += " font.underline='0' ";
  command += " background.mode='2' ";
  command += " background.color='16777215')";
  wf_modifydw(command);

  is_selected_object = block;
  is_selected_object_color_attribute = "color";
}

}  // namespace flow
