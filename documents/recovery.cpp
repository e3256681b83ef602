// The designer's part in recovery copies: the colours a copy must give back, and
// opening a recovered copy as the drawing it stands for.
#include <filesystem>
#include <string>
#include <vector>

#include "app/designer.h"

namespace flow {

std::vector<std::string> w_flow_design::wf_saved_form_edits() {
  // A save gives the selected object its own colour back first (ue_cancelselect); the copy
  // must hold the same drawing without the selection going away on the screen. (What a save
  // leaves out, the handles and grid lines, the copy's writer leaves out by the same rule.)
  std::vector<std::string> edits;
  for (const PictureRequest::OwnColor& own : wf_selection_own_colors()) {
    edits.push_back(own.object + (own.pen ? ".pen.color=" : ".color=") +
                    std::to_string(own.color));
  }
  return edits;
}

std::string w_flow_design::wf_open_recovered(const std::string& copy, const std::string& own_file) {
  wf_drop_selection();
  // As an open: the canvas takes the copy only when the whole of it was read.
  const std::string error = dw_drawing.SetDataObject(copy);
  if (!error.empty()) return error;
  wf_show_opened_drawing();
  wf_recountobject();
  is_filename = own_file;
  wf_set_modified(true);  // the changes in the copy were never saved
  dw_drawing.MarkUnsaved();  // nor does undo ever come back to the file's state
  ws.reportDone("已恢复未保存的流程 " +
                (own_file.empty() ? std::string("未命名")
                                  : std::filesystem::path(own_file).filename().string()));
  return {};
}

}  // namespace flow
