// 导出 and 打印: a picture of the drawing leaves the window, as a file or on paper. The
// window system asks for the file or the printer and paints; the designer says what the
// picture shows: the drawing as a save would write it, without the selection's highlight.
#include <filesystem>

#include "app/designer.h"

namespace flow {

namespace {

// The name offered for the picture's file: the drawing's own file without its extension, or
// a plain name for a drawing never saved.
std::string picture_name(const std::string& drawing_file) {
  if (drawing_file.empty()) return "流程图";
  return std::filesystem::path(drawing_file).stem().string();
}

}  // namespace

PictureRequest w_flow_design::wf_picture_request() {
  PictureRequest request;
  request.own_colors = wf_selection_own_colors();
  request.suggested_name = picture_name(is_filename);
  request.drawing_file = is_filename;
  request.write_bpmn = [this](const std::string& path) { wf_export_bpmn_to(path); };
  return request;
}

void w_flow_design::cb_16_clicked() { ws.exportPicture(dw_drawing, wf_picture_request()); }

void w_flow_design::cb_17_clicked() { ws.printPicture(dw_drawing, wf_picture_request(), false); }

void w_flow_design::wf_print_preview() { ws.printPicture(dw_drawing, wf_picture_request(), true); }

}  // namespace flow
