#include "core/block_commands.h"

#include <cmath>

#include "core/quoting.h"
#include "core/value_text.h"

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

std::string shape_create_command(const Kind& kind, const std::string& name, int x, int y,
                                 int width, int height, const std::string& picture_file) {
  std::string command(kind.create_start);
  // Escaped so that a quote or tilde in a file name is stored as it is and cannot end the
  // value early or add properties to the command.
  if (kind.picture_file) command += "filename='" + escape_value(picture_file) + "' ";
  command += "x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' height='" +
             std::to_string(height) + "' width='" + std::to_string(width) + "'  name=" + name;
  command += kind.create_end;
  return command;
}

std::string caption_create_command(const Kind& kind, const std::string& caption, int x, int y,
                                   int width, int height, const std::string& font_size) {
  // A margin of 6 gives x + w / 6 and 4w / 6, which is 2w / 3 to the last bit: both are the
  // rounded quotient of the same exact fraction.
  const double across = kind.caption_margin_x, down = kind.caption_margin_y;
  return text_create_command({caption, "0", false, real_text(x + width / across),
                              real_text(y + height / down), real_text(height * (down - 2) / down),
                              real_text(width * (across - 2) / across), font_size, "553648127"});
}

std::string text_block_create_command(const std::string& name, int x, int y, int width,
                                      int height, const std::string& border,
                                      const std::string& font_size) {
  return text_create_command({name, border, true, std::to_string(x), std::to_string(y),
                              std::to_string(height), std::to_string(width), font_size,
                              "16777215"});
}

}  // namespace flow
