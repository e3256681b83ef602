#pragma once
// What the designer asks of the window system. The Qt layer (ui/) implements it for the real
// window; tests use a scripted fake (tests/support/), flowtool a headless one. Nothing here
// names a Qt type, and nothing here has code of its own beyond defaults.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/menu_model.h"
#include "platform/work_progress.h"

namespace engine {
class Canvas;
}

namespace flow {

enum class Icon { None, Information, Question, Exclamation, StopSign };
enum class Buttons {
  Ok,
  OkCancel,
  YesNo,
  YesNoCancel,
  OverwriteSaveAsCancel,  // 覆盖, 另存为, 取消: the file changed since it was opened or saved
  OpenAnywayCancel,       // 仍然打开, 取消: another designer has the file open
};

// Answer of a file dialog: result 1 when confirmed, with the full path and the bare file name.
struct FileDialogResult {
  int result = 0;
  std::string path;
  std::string file;
};

// A picture of the drawing to export or print: the drawing as the canvas holds it, which is
// what a save writes (the selection is the view's, never the drawing's).
struct PictureRequest {
  std::string suggested_name;  // the file name the export dialog offers, without extension
  // The drawing's own file ("" for a new drawing): its pictures' relative paths start there.
  std::string drawing_file;
  // Writes the drawing's flow as a BPMN 2.0 model to a path (the export dialog offers it
  // beside the picture types when set); reports its own failures.
  std::function<void(const std::string& path)> write_bpmn;
  bool bpmn_chosen = false;  // the export dialog opens with the BPMN type chosen
};

// What the font dialog offers and answers.
struct FontChoice {
  std::string face;
  int weight = 400;
  int point_size_tenths = 0;  // size in tenths of a point
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  std::int64_t color = 0;  // text colour, blue*65536 + green*256 + red
  int charset = 0;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Queues `event`; it runs after the current event has returned, in the order posted.
  virtual void post(std::function<void()> event) = 0;

  // Answers 1, 2 or 3 for the first, second or third button (Yes/No/Cancel, or OK = 1).
  virtual int messageBox(std::string_view title, std::string_view text, Icon icon,
                         Buttons buttons, int defaultButton = 1) = 0;

  // `filter` is a comma-separated list of description,pattern pairs.
  virtual FileDialogResult getFileOpenName(std::string_view title, std::string_view extension,
                                           std::string_view filter) = 0;
  virtual FileDialogResult getFileSaveName(std::string_view title, std::string_view extension,
                                           std::string_view filter) = 0;

  virtual std::string currentDirectory() = 0;
  virtual bool changeDirectory(std::string_view directory) = 0;

  // Busy (hourglass) or normal pointer over the whole window.
  virtual void setBusyPointer(bool busy) = 0;
  // Suspends (false) or resumes (true) painting of the whole window.
  virtual void setWindowRedraw(bool on) = 0;

  // Shows `popup` at the mouse pointer and waits; answers the name of the item picked,
  // or "" when the popup was dismissed.
  virtual std::string popupMenu(const MenuItem& popup) = 0;

  // The object property dialog: shows `name` and `description` (line breaks as CR LF),
  // lets the user edit them and answers true for OK with the edited texts, false for Cancel.
  // It opens with the name selected in its focused field, ready to be typed over.
  virtual bool propertyDialog(std::string& name, std::string& description) = 0;

  // The condition dialog (设置条件) of a connector: shows `condition` (line breaks as CR),
  // answers true for OK with the text typed, false for Cancel. It opens with the text
  // selected, ready to be typed over.
  virtual bool conditionDialog(std::string& condition) {
    (void)condition;
    return false;
  }

  // Font dialog opening on `choice`; true when confirmed, with `choice` filled in.
  virtual bool chooseFont(FontChoice& choice) = 0;
  // Colour dialog opening on `color` with the given custom colours; true when confirmed.
  virtual bool chooseColor(std::int64_t& color, std::array<std::int64_t, 16>& customColors) = 0;

  // Size of the main window's client area (workspace), in window units.
  virtual int workspaceWidth() = 0;
  virtual int workspaceHeight() = 0;

  // Closes the main window (the close question runs first, through the designer).
  virtual void closeWindow() = 0;

  // Runs `work` on a worker thread while a progress dialog showing `label` lets the user
  // cancel, and the window keeps answering meanwhile; returns once `work` has returned.
  // Answers false when the user cancelled. `work` may touch only what its caller handed it,
  // never the canvas or the designer, which the window thread keeps using. This default runs
  // `work` at once on the calling thread (no window to keep answering).
  virtual bool runWithProgress(std::string_view label,
                               const std::function<void(WorkProgress&)>& work) {
    (void)label;
    WorkProgress progress;
    work(progress);
    return !progress.cancelled();
  }

  // Shows the whole drawing in the view, at the zoom that fits it within the view's limits.
  virtual void showWholeDrawing() {}

  // The drawing was edited, or its modified flag or its own file changed (window title,
  // recovery copy). Called often: an implementation only takes note.
  virtual void documentChanged() {}

  // Something asked for is done: a drawing saved, opened or recovered, a model exported
  // ("已保存 流程.PSR"). The window shows the last one in its status bar.
  virtual void reportDone(std::string_view what) { (void)what; }

  // Asks for a file name and type and writes a picture of `canvas` there ("导出").
  virtual void exportPicture(const engine::Canvas&, const PictureRequest&) {}
  // The print dialog, or the print preview, for a picture of `canvas` ("打印").
  virtual void printPicture(const engine::Canvas&, const PictureRequest&, bool /*preview*/) {}
};

}  // namespace flow
