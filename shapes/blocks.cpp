// Shape blocks: arming the four block tools and creating ellipse, round-rectangle,
// rectangle and picture blocks, each a shape with its caption laid over its middle.

#include <string>

#include "app/designer.h"
#include "core/edit_step.h"
#include "core/quoting.h"
#include "shapes/block_commands.h"
#include "shapes/picture_path.h"
#include "core/value_text.h"

namespace flow {

namespace {

constexpr const char* kOvalFirst = "create ellipse(band=detail x='";
constexpr const char* kOvalLast =
    " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='32768' pen.style='0' "
    "pen.width='5' pen.color='0'  background.mode='2' background.color='65280' )";
constexpr const char* kRoundRectangleFirst =
    "create roundrectangle(band=detail ellipseheight='36' ellipsewidth='41' x='";
constexpr const char* kRoundRectangleLast =
    " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='8421376' pen.style='0' "
    "pen.width='5' pen.color='0'  background.mode='2' background.color='33554432' )";
constexpr const char* kRectangleFirst = "create rectangle(band=detail x='";
constexpr const char* kRectangleLast =
    " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='134217729' "
    "pen.style='0' pen.width='5' pen.color='0'  background.mode='2' "
    "background.color='33554432' )";
constexpr const char* kPictureLast = " visible='1' resizeable=1  moveable=1  )";

constexpr const char* kTextPointer = "Canvas.Pointer='text.cur'";

constexpr const char* kPictureTitle = "选择图片";
constexpr const char* kPictureExtension = "图片";
// Every picture type first (PNG too, the common type today), then one type at a time.
constexpr const char* kPictureFilter =
    "图片文件,*.jpg;*.jpeg;*.gif;*.bmp;*.png,"
    "请选择图片文件(*.jpg),*.jpg,请选择图片文件(*.gif),*.gif,请选择图片文件(*.bmp),*.bmp";

// The caption's create command: the middle two thirds of the shape's box, written with
// their fractions.
std::string caption_command(const std::string& caption, int x, int y, int width, int height,
                            const std::string& font_size) {
  return text_create_command({caption, "0", false, real_text(x + width / 6.0),
                              real_text(y + height / 6.0), real_text(height * 2.0 / 3.0),
                              real_text(width * 2.0 / 3.0), font_size, "553648127"});
}

}  // namespace

void w_flow_design::ue_create_oval() {
  is_state = "oval_t";
  wf_modifydw(kTextPointer);
}

void w_flow_design::ue_create_rr() {
  is_state = "rr_t";
  wf_modifydw(kTextPointer);
}

void w_flow_design::ue_create_r() {
  is_state = "r_t";
  wf_modifydw(kTextPointer);
}

void w_flow_design::ue_create_p() {
  is_state = "p_t";
  wf_modifydw(kTextPointer);
}

void w_flow_design::wf_create_oval_block(int pt_x, int pt_y, int default_width,
                                         int default_height, const std::string&) {
  wf_create_shape_block("oval_", ii_oval_cnt, is_lastoval_obj, kOvalFirst, kOvalLast, pt_x,
                        pt_y, default_width, default_height);
}

void w_flow_design::wf_create_rr_block(int pt_x, int pt_y, int default_width,
                                       int default_height, const std::string&) {
  wf_create_shape_block("rr_", ii_rr_cnt, is_lastrr_obj, kRoundRectangleFirst,
                        kRoundRectangleLast, pt_x, pt_y, default_width, default_height);
}

void w_flow_design::wf_create_r_block(int pt_x, int pt_y, int default_width,
                                      int default_height, const std::string&) {
  wf_create_shape_block("r_", ii_r_cnt, is_lastr_obj, kRectangleFirst, kRectangleLast, pt_x,
                        pt_y, default_width, default_height);
}

void w_flow_design::wf_create_p_block(int pt_x, int pt_y, int default_width,
                                      int default_height, const std::string&) {
  // The dialog may change the process's directory; relative image paths are meant to be
  // relative to the directory the designer works in, so it is put back first.
  const std::string directory = ws.currentDirectory();
  const FileDialogResult chosen =
      ws.getFileOpenName(kPictureTitle, kPictureExtension, kPictureFilter);
  ws.changeDirectory(directory);
  if (chosen.result != 1) return;
  const std::string image_path = relative_image_path(chosen.path, directory);
  // Escaped so that a quote or tilde in a file name is stored as it is and cannot end the
  // value early or add properties to the command.
  const std::string first_piece =
      "create bitmap(band=detail filename='" + escape_value(image_path) + "' x='";
  wf_create_shape_block("p_", ii_p_cnt, is_lastp_obj, first_piece, kPictureLast, pt_x, pt_y,
                        default_width, default_height);
}

void w_flow_design::wf_create_shape_block(const std::string& prefix, int& counter,
                                          std::string& last_object,
                                          const std::string& first_piece,
                                          const std::string& last_piece, int pt_x, int pt_y,
                                          int default_width, int default_height) {
  centre_on_point(pt_x, pt_y, default_width, default_height);
  wf_set_grid_position(pt_x, pt_y);
  wf_set_grid_position(default_width, default_height);

  ++counter;
  const std::string block = prefix + std::to_string(counter);
  last_object = block;
  // The shape and its caption are placed in one step.
  const edit_step step(*this, "放置 " + block);

  std::string shape = first_piece;
  shape += std::to_string(pt_x) + "' y='" + std::to_string(pt_y) + "' height='" +
           std::to_string(default_height) + "' width='" + std::to_string(default_width) +
           "'  name=" + block + last_piece;
  wf_modifydw(shape);

  const std::string caption = block + "_text";
  wf_modifydw(caption_command(caption, pt_x, pt_y, default_width, default_height,
                              is_font_size));
  dw_drawing.SetPosition(caption, "", true);

  is_selected_object = block;
  is_selected_object_color_attribute = "color";
}

}  // namespace flow
