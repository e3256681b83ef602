// Drawing files: new flow, open and save, and the questions asked before unsaved changes
// would be lost. The canvas writes and reads the whole drawing; the designer remembers the
// drawing's own file (is_filename).
#include <filesystem>
#include <string>

#include "app/designer.h"
#include "canvas/history_scope.h"
#include "canvas/object_kinds.h"
#include "canvas/opened_drawing.h"
#include "documents/file_failure_text.h"

namespace flow {
namespace {

constexpr const char* kTitle = "流程设计器";
constexpr const char* kExtension = "PSR";
constexpr const char* kFilter = "请选择流程图文件(*.PSR),*.PSR";
constexpr const char* kSaveTitle = "保存文件";
constexpr const char* kOpenTitle = "选择文件";
constexpr const char* kNewFlowQuestion = "当前流程已有修改, 是否需要保存? ";
constexpr const char* kCloseQuestion = "当前窗口已有修改, 是否需要保存? ";
constexpr const char* kDrawLayout = "d_flow_design_draw";

enum Answer { kYes = 1, kNo = 2 };

// How the window's note of a done save or open names the file.
std::string file_name_of(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// Busy pointer and suspended painting for the duration of a file operation.
class BusyWindow {
 public:
  explicit BusyWindow(WindowSystem& ws) : ws_(ws) {
    ws_.setBusyPointer(true);
    ws_.setWindowRedraw(false);
  }
  ~BusyWindow() {
    ws_.setWindowRedraw(true);
    ws_.setBusyPointer(false);
  }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  WindowSystem& ws_;
};

}  // namespace

bool w_flow_design::wf_save_changes_first(const char* question) {
  if (!ib_modified) return true;
  switch (ws.messageBox(kTitle, question, Icon::Question, Buttons::YesNoCancel, 1)) {
    case kYes:
      ue_save();
      return !ib_modified;  // still modified: the save was cancelled or failed
    case kNo:
      return true;
    default:
      return false;
  }
}

void w_flow_design::wf_drop_selection() {
  // Restoring the highlight is a command to the old drawing, not an edit of the drawing the
  // user is about to keep or discard: the modified flag stays as it was.
  const bool modified = ib_modified;
  ue_cancelselect();
  wf_set_modified(modified);
  is_selected_object.clear();
  is_textcolor.clear();
  is_linecolor.clear();
  if (!is_start_obj.empty() && is_state == "line_t") {
    // The connector tool stays armed, but waits for a start object again.
    dw_drawing.Modify("Canvas.Pointer='join1.cur'");
  }
  is_start_obj.clear();
  is_end_obj.clear();
}

void w_flow_design::ue_save() {
  wf_end_gesture();
  const std::string directory = ws.currentDirectory();
  const FileDialogResult chosen = ws.getFileSaveName(kSaveTitle, kExtension, kFilter);
  ws.changeDirectory(directory);
  // A cancelled dialog leaves the drawing as it was: as modified as before, no more.
  if (chosen.result != 1) return;
  wf_save_file(chosen.path);
}

void w_flow_design::ue_save_current() {
  wf_end_gesture();
  // A drawing that has no file of its own yet needs a name first.
  if (is_filename.empty()) {
    ue_save();
    return;
  }
  wf_save_file(is_filename);
}

void w_flow_design::wf_save_file(const std::string& path) {
  std::string error;
  {
    BusyWindow busy(ws);
    ue_cancelselect();  // neither the highlight nor the handles belong in the file
    // The canvas writes a temporary file and renames it over the target, so a failed save
    // never leaves an existing file half-written; a read-only file it refuses.
    error = dw_drawing.SaveAs(path, kinds::is_transient_furniture);
    if (error.empty()) {
      is_filename = path;
      // Undo and redo that come back to this state find the drawing as its file holds it.
      dw_drawing.MarkSaved();
    }
    wf_set_modified(!error.empty());
  }
  if (!error.empty()) {
    ws.messageBox(kTitle,
                  file_failure_message("保存文件失败", dw_drawing.LastFileProblem(), path, error),
                  Icon::Exclamation, Buttons::Ok, 1);
    return;
  }
  ws.reportDone("已保存 " + file_name_of(path));
}

void w_flow_design::ue_load() {
  wf_end_gesture();
  if (!wf_save_changes_first(kNewFlowQuestion)) return;

  const std::string directory = ws.currentDirectory();
  const FileDialogResult chosen = ws.getFileOpenName(kOpenTitle, kExtension, kFilter);
  ws.changeDirectory(directory);
  if (chosen.result != 1) return;
  wf_load_file(chosen.path);
}

void w_flow_design::ue_open_file(const std::string& path) {
  wf_end_gesture();
  if (!wf_save_changes_first(kNewFlowQuestion)) return;
  wf_load_file(path);
}

void w_flow_design::wf_load_file(const std::string& path) {
  std::string error;
  {
    BusyWindow busy(ws);
    wf_drop_selection();
    // The canvas takes the file only when the whole of it was read; otherwise it keeps the
    // current drawing, so the path is given straight away, without emptying the canvas.
    error = dw_drawing.SetDataObject(path);
    if (error.empty()) {
      wf_show_opened_drawing();
      wf_recountobject();
      is_filename = path;
      // The drawing is now the one in its file; its history starts here.
      wf_set_modified(false);
    }
  }
  if (!error.empty()) {
    ws.messageBox(kTitle,
                  file_failure_message("打开文件失败", dw_drawing.LastFileProblem(), path, error),
                  Icon::Exclamation, Buttons::Ok, 1);
    return;
  }
  ws.reportDone("已打开 " + file_name_of(path));
}

void w_flow_design::wf_show_opened_drawing() {
  // Grid lines and handles a file brought go as view marks: the opened drawing, without
  // them, is where its history starts.
  const view_marks marks(dw_drawing);
  prepare_opened_drawing(dw_drawing);
  // The file holds the background as large as the window that saved it was.
  fit_background();
  wf_show_grid_if_on();
}

void w_flow_design::wf_new_flow() {
  if (!wf_save_changes_first(kNewFlowQuestion)) return;
  wf_end_gesture();
  wf_drop_selection();
  dw_drawing.SetDataObject(kDrawLayout);
  // Changes not saved before stay unsaved: no state of the fresh history is in a file.
  if (ib_modified) dw_drawing.MarkUnsaved();
  // The background and the data row are part of the view, not edits of the drawing.
  fit_background();
  dw_drawing.InsertRow(0);
  wf_show_grid_if_on();
  is_filename.clear();
  ws.documentChanged();
}

int w_flow_design::closequery() {
  return wf_save_changes_first(kCloseQuestion) ? 0 : 1;
}

}  // namespace flow
