// Drawing files: new flow, open and save, and the questions asked before unsaved changes
// would be lost. The canvas writes and reads the whole drawing; the document remembers the
// drawing's own file.
#include "documents/document_files.h"

#include <filesystem>
#include <string>
#include <vector>

#include "bpmn/bpmn_file.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/opened_drawing.h"
#include "core/file_failure_text.h"
#include "engine/freed_memory.h"
#include "import/bpmn_drawing.h"
#include "import/bpmn_model_file.h"

namespace flow {
namespace {

constexpr const char* kTitle = "流程设计器";
constexpr const char* kExtension = "PSR";
constexpr const char* kFilter = "请选择流程图文件(*.PSR),*.PSR";
// What 打开 also opens: models of modelers and workflow engines.
constexpr const char* kOpenFilter =
    "请选择流程图文件(*.PSR),*.PSR,BPMN 2.0 模型(*.bpmn;*.xml),*.bpmn;*.xml";
// The lines of notes a message shows; the rest are counted.
constexpr std::size_t kNotesShown = 20;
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

DocumentFiles::DocumentFiles(Edits& edits, WindowSystem& ws, DocumentWindow& window)
    : edits_(edits), ws_(ws), window_(window) {
  edits_.on_drawing_changed([this] { set_modified(true); });
}

void DocumentFiles::set_modified(bool modified) {
  modified_ = modified;
  ws_.documentChanged();
}

bool DocumentFiles::save_changes_first(const char* question) {
  if (!modified_) return true;
  switch (ws_.messageBox(kTitle, question, Icon::Question, Buttons::YesNoCancel, 1)) {
    case kYes:
      save();
      return !modified_;  // still modified: the save was cancelled or failed
    case kNo:
      return true;
    default:
      return false;
  }
}

void DocumentFiles::save() {
  edits_.gesture().end();
  const std::string directory = ws_.currentDirectory();
  const FileDialogResult chosen = ws_.getFileSaveName(kSaveTitle, kExtension, kFilter);
  ws_.changeDirectory(directory);
  // A cancelled dialog leaves the drawing as it was: as modified as before, no more.
  if (chosen.result != 1) return;
  save_file(chosen.path);
}

void DocumentFiles::save_current() {
  edits_.gesture().end();
  // A drawing that has no file of its own yet needs a name first.
  if (file_name_.empty()) {
    save();
    return;
  }
  save_file(file_name_);
}

void DocumentFiles::save_file(const std::string& path) {
  // Someone else's changes to the file are not written over unasked.
  switch (overwrite_choice(path)) {
    case OverwriteChoice::Cancel: return;
    case OverwriteChoice::SaveElsewhere: save(); return;
    case OverwriteChoice::Save: break;
  }
  engine::Canvas& canvas = edits_.canvas();
  std::string error;
  {
    BusyWindow busy(ws_);
    window_.cancel_selection();  // the selection's marks belong to the view, not the file
    // The canvas writes a temporary file and renames it over the target, so a failed save
    // never leaves an existing file half-written; a read-only file it refuses.
    error = save_as_unzoomed(path);
    if (error.empty()) {
      file_name_ = path;
      model_file_.clear();
      take_own_file(path);
      // Undo and redo that come back to this state find the drawing as its file holds it.
      canvas.MarkSaved();
    }
    set_modified(!error.empty());
  }
  if (!error.empty()) {
    ws_.messageBox(kTitle,
                   file_failure_message("保存文件失败", canvas.LastFileProblem(), path, error),
                   Icon::Exclamation, Buttons::Ok, 1);
    return;
  }
  ws_.reportDone("已保存 " + file_name_of(path));
}

std::string DocumentFiles::save_as_unzoomed(const std::string& path) {
  engine::Canvas& canvas = edits_.canvas();
  const std::vector<std::string> unzoomed = window_.background_as_saved();
  if (unzoomed.empty()) return canvas.SaveAs(path, kinds::is_transient_furniture);
  // For the moment of the save only, as view marks: the screen keeps what it shows.
  const view_marks marks(canvas);
  const std::string background(kinds::kBackground);
  const std::string shown = background + ".width=" + canvas.Describe(background + ".width") +
                            " " + background + ".height=" + canvas.Describe(background + ".height");
  for (const std::string& command : unzoomed) canvas.Modify(command);
  std::string error = canvas.SaveAs(path, kinds::is_transient_furniture);
  canvas.Modify(shown);
  return error;
}

void DocumentFiles::load() {
  edits_.gesture().end();
  if (!save_changes_first(kNewFlowQuestion)) return;

  const std::string directory = ws_.currentDirectory();
  const FileDialogResult chosen = ws_.getFileOpenName(kOpenTitle, kExtension, kOpenFilter);
  ws_.changeDirectory(directory);
  if (chosen.result != 1) return;
  load_file(chosen.path);
}

void DocumentFiles::open_file(const std::string& path) {
  edits_.gesture().end();
  if (!save_changes_first(kNewFlowQuestion)) return;
  load_file(path);
}

void DocumentFiles::load_file(const std::string& path) {
  if (bpmn::is_bpmn_file(path)) {
    load_bpmn_model(path);
    return;
  }
  if (!may_open(path)) return;
  engine::Canvas& canvas = edits_.canvas();
  std::string error;
  {
    BusyWindow busy(ws_);
    window_.drop_selection();
    // The canvas takes the file only when the whole of it was read; otherwise it keeps the
    // current drawing, so the path is given straight away, without emptying the canvas.
    error = canvas.SetDataObject(path);
    if (error.empty()) {
      show_opened_drawing();
      file_name_ = path;
      model_file_.clear();
      take_own_file(path);
      // The drawing is now the one in its file; its history starts here.
      set_modified(false);
    }
  }
  // Whether the old drawing went or a refused file was read far, and what preparing the
  // opened one built for a moment is no longer needed.
  engine::ReturnFreedMemory();
  if (!error.empty()) {
    ws_.messageBox(kTitle,
                   file_failure_message("打开文件失败", canvas.LastFileProblem(), path, error),
                   Icon::Exclamation, Buttons::Ok, 1);
    return;
  }
  ws_.reportDone("已打开 " + file_name_of(path));
}

void DocumentFiles::load_bpmn_model(const std::string& path) {
  engine::Canvas& canvas = edits_.canvas();
  std::vector<std::string> notes;
  BpmnModelReading reading;
  {
    BusyWindow busy(ws_);
    // Read whole before the drawing is given up: a file that cannot be read changes nothing.
    reading = read_bpmn_model(path);
    if (reading.process) {
      window_.drop_selection();
      canvas.SetDataObject(kDrawLayout);
      canvas.InsertRow(0);
      // Named from 1, as in the model's own file, whatever was drawn before.
      edits_.counters().recount(canvas);
      notes = draw_bpmn_process(edits_, *reading.process);
      // As a drawing opened from its file: its history starts here, and it differs from
      // nothing the user would lose.
      canvas.ClearHistory();
      canvas.MarkSaved();
      show_opened_drawing();
      file_name_.clear();
      model_file_ = path;
      forget_own_file();  // a model is no drawing file this designer writes
      set_modified(false);
    }
  }
  // The old drawing's, or what a model that could not be read took.
  engine::ReturnFreedMemory();
  if (!reading.process) {
    std::string message = "打开文件失败：" + reading.reason;
    if (!reading.system_text.empty()) message += "\n（" + reading.system_text + "）";
    ws_.messageBox(kTitle, message, Icon::Exclamation, Buttons::Ok, 1);
    return;
  }
  if (!notes.empty()) tell_notes(path, notes);
}

void DocumentFiles::tell_notes(const std::string& path, const std::vector<std::string>& notes) {
  const std::size_t slash = path.find_last_of('/');
  std::string message = "已打开 " + path.substr(slash == std::string::npos ? 0 : slash + 1) + "。";
  for (std::size_t i = 0; i < notes.size() && i < kNotesShown; ++i) message += "\n" + notes[i];
  if (notes.size() > kNotesShown)
    message += "\n……另有 " + std::to_string(notes.size() - kNotesShown) + " 条";
  ws_.messageBox(kTitle, message, Icon::Information, Buttons::Ok, 1);
}

std::string DocumentFiles::offered_file() const {
  if (!file_name_.empty() || model_file_.empty()) return file_name_;
  const std::size_t slash = model_file_.find_last_of('/');
  const std::size_t dot = model_file_.find_last_of('.');
  const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (has_extension ? model_file_.substr(0, dot) : model_file_) + "." + kExtension;
}

void DocumentFiles::show_opened_drawing() {
  engine::Canvas& canvas = edits_.canvas();
  {
    // Grid lines and handles a file brought go as view marks: the opened drawing, without
    // them, is where its history starts.
    const view_marks marks(canvas);
    prepare_opened_drawing(canvas);
    // The file holds the background as large as the window that saved it was.
    window_.fit_background();
    window_.show_grid_if_on();
  }
  edits_.counters().recount(canvas);
}

void DocumentFiles::new_flow() {
  if (!save_changes_first(kNewFlowQuestion)) return;
  edits_.gesture().end();
  window_.drop_selection();
  engine::Canvas& canvas = edits_.canvas();
  canvas.SetDataObject(kDrawLayout);
  // Changes not saved before stay unsaved: no state of the fresh history is in a file.
  if (modified_) canvas.MarkUnsaved();
  // The background and the data row are part of the view, not edits of the drawing.
  window_.fit_background();
  canvas.InsertRow(0);
  window_.show_grid_if_on();
  file_name_.clear();
  model_file_.clear();
  forget_own_file();
  engine::ReturnFreedMemory();  // the old drawing's
  ws_.documentChanged();
}

int DocumentFiles::closequery() { return save_changes_first(kCloseQuestion) ? 0 : 1; }

std::string DocumentFiles::open_recovered(const std::string& copy, const std::string& own_file) {
  window_.drop_selection();
  // As an open: the canvas takes the copy only when the whole of it was read.
  engine::Canvas& canvas = edits_.canvas();
  const std::string error = canvas.SetDataObject(copy);
  engine::ReturnFreedMemory();  // the old drawing's, or what a refused copy took
  if (!error.empty()) return error;
  show_opened_drawing();
  file_name_ = own_file;
  model_file_.clear();
  // What became of the file since the copy was taken is not known: from now on, changes
  // made to it by others are noticed.
  if (own_file.empty()) {
    forget_own_file();
  } else {
    take_own_file(own_file);
  }
  set_modified(true);      // the changes in the copy were never saved
  canvas.MarkUnsaved();    // nor does undo ever come back to the file's state
  ws_.reportDone("已恢复未保存的流程 " +
                 (own_file.empty() ? std::string("未命名") : file_name_of(own_file)));
  return {};
}

}  // namespace flow
