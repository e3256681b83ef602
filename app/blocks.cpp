// Shape blocks: arming the block tools and creating ellipse, round-rectangle, rectangle,
// picture and decision blocks, each a shape with its caption laid over its middle.

#include <string>

#include "app/designer.h"
#include "core/block_commands.h"
#include "shapes/picture_path.h"

namespace flow {

namespace {

constexpr const char* kTextPointer = "text.cur";

constexpr const char* kPictureTitle = "选择图片";
constexpr const char* kPictureExtension = "图片";
// Every picture type first (PNG too, the common type today), then one type at a time.
constexpr const char* kPictureFilter =
    "图片文件,*.jpg;*.jpeg;*.gif;*.bmp;*.png,"
    "请选择图片文件(*.jpg),*.jpg,请选择图片文件(*.gif),*.gif,请选择图片文件(*.bmp),*.bmp";

}  // namespace

void w_flow_design::arm_block_tool(NodeKind kind) {
  tools_.arm_placing(kind_row(kind));
  point(kTextPointer);
}

void w_flow_design::ue_create_oval() { arm_block_tool(NodeKind::Ellipse); }
void w_flow_design::ue_create_rr() { arm_block_tool(NodeKind::RoundRectangle); }
void w_flow_design::ue_create_r() { arm_block_tool(NodeKind::Rectangle); }
void w_flow_design::ue_create_p() { arm_block_tool(NodeKind::Picture); }
void w_flow_design::ue_create_text() { arm_block_tool(NodeKind::Text); }
void w_flow_design::ue_create_decision() { arm_block_tool(NodeKind::Decision); }

void w_flow_design::wf_create_oval_block(int pt_x, int pt_y, int default_width,
                                         int default_height, const std::string&) {
  wf_create_shape_block(kind_row(NodeKind::Ellipse), pt_x, pt_y, default_width, default_height, "");
}

void w_flow_design::wf_create_rr_block(int pt_x, int pt_y, int default_width,
                                       int default_height, const std::string&) {
  wf_create_shape_block(kind_row(NodeKind::RoundRectangle), pt_x, pt_y, default_width,
                        default_height, "");
}

void w_flow_design::wf_create_r_block(int pt_x, int pt_y, int default_width,
                                      int default_height, const std::string&) {
  wf_create_shape_block(kind_row(NodeKind::Rectangle), pt_x, pt_y, default_width, default_height,
                        "");
}

void w_flow_design::wf_create_decision_block(int pt_x, int pt_y, int default_width,
                                             int default_height, const std::string&) {
  wf_create_shape_block(kind_row(NodeKind::Decision), pt_x, pt_y, default_width, default_height,
                        "");
}

void w_flow_design::wf_create_p_block(int pt_x, int pt_y, int default_width,
                                      int default_height, const std::string&) {
  // The dialog may change the process's directory; relative image paths are meant to be
  // relative to the directory the designer works in, so it is put back first.
  const std::string directory = ws_.currentDirectory();
  const FileDialogResult chosen =
      ws_.getFileOpenName(kPictureTitle, kPictureExtension, kPictureFilter);
  ws_.changeDirectory(directory);
  if (chosen.result != 1) return;
  wf_create_shape_block(kind_row(NodeKind::Picture), pt_x, pt_y, default_width, default_height,
                        relative_image_path(chosen.path, directory));
}

void w_flow_design::wf_create_shape_block(const Kind& kind, int pt_x, int pt_y,
                                          int default_width, int default_height,
                                          const std::string& picture_file) {
  BlockLook look;
  look.font_size = placing_.font_size;
  look.picture_file = picture_file;
  place_block(kind, pt_x, pt_y, default_width, default_height, look);
}

void w_flow_design::place_block(const Kind& kind, int pt_x, int pt_y, int width, int height,
                                const BlockLook& look) {
  centre_on_point(pt_x, pt_y, width, height);
  wf_set_grid_position(pt_x, pt_y);
  wf_set_grid_position(width, height);
  const NodeId node = edits_.add_block(
      kind, {pt_x, pt_y, std::int64_t{pt_x} + width, std::int64_t{pt_y} + height}, look);
  const std::string& block = model_.name_of(node);
  placing_.last_block(kind.kind) = block;
  // A new block is selected, without the highlight; its handles follow from the posted call.
  selection_.set_object(block);
}

}  // namespace flow
