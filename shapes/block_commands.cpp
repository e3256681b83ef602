#include "shapes/block_commands.h"

#include <cmath>

namespace flow {

void centre_on_point(int& pt_x, int& pt_y, int width, int height) {
  pt_x = static_cast<int>(std::trunc(pt_x - width * 0.5));
  pt_y = static_cast<int>(std::trunc(pt_y - height * 0.5));
}

std::string text_create_command(const TextObjectLook& look) {
  std::string command = "create text(band=detail";
  command += " color='0' alignment='2' border='" + look.border + "'";
  command += " height.autosize=No ";
  command += " moveable=1 ";
  command += look.resizeable ? " resizeable=1 " : " resizeable=0 ";
  command += " x='" + look.x + "'";
  command += " y='" + look.y + "'";
  command += " height='" + look.height + "'";
  command += " width='" + look.width + "'";
  command += " text='none'";
  command += " name=" + look.name + " ";
  command += " tag='' ";
  command += " font.face='Arial' ";
  command += " font.height='" + look.font_size + "' ";
  command += " font.weight='400' ";
  command += " font.family='2' ";
  command += " font.pitch='2' ";
  command += " font.charset='0' ";
  command += " font.italic='0' ";
  command += " font.strikethrough='0' ";
  command += " font.underline='0' ";
  command += " background.mode='2' ";
  command += " background.color='" + look.background + "')";
  return command;
}

}  // namespace flow
