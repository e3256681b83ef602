#pragma once
// The recovery copy of the designer's drawing. While the drawing holds unsaved changes, a
// copy of it is kept in the recovery folder: written a few seconds after a change, at once
// when the process is asked to end, and removed when the drawing is saved, given up or the
// designer exits. A copy holds the drawing as the last completed step left it: while a mouse
// button is held (a drag may be half done) it waits, but no longer than changes that keep
// coming wait, and then holds the drawing as it was before the press. On the next start a
// copy whose designer is gone is offered back.
//
// A copy that cannot be written (the folder cannot be made or written, the disk is full) is
// told once in the window, naming the folder and the reason, and tried again after each
// delay until it can be written.
//
// The window thread only takes a snapshot of the canvas; the worker thread of the platform
// makes the text and writes it with the drawing file's atomic write.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "documents/document_files.h"
#include "documents/recovery_platform.h"
#include "engine/canvas.h"
#include "engine/changes.h"

namespace flow {

struct RecoverySettings {
  std::string folder;                     // created with mode 0700 when missing
  std::int64_t delay_ms = 5000;           // a copy follows the last change by this much
  std::int64_t longest_wait_ms = 30000;   // and the first unwritten change by at most this
};

// Settings from the environment: XDG_STATE_HOME (or HOME) and FLOWDESIGNER_AUTOSAVE_SECONDS;
// changes that keep coming are copied at least every six delays (30 s by default).
RecoverySettings recovery_settings_from_environment();

class RecoveryKeeper {
 public:
  // Makes the folder and takes the lock of this designer's own copy (again before a copy,
  // when it could not be done now).
  RecoveryKeeper(DocumentFiles& document, engine::Canvas& canvas, WindowSystem& ws,
                 RecoveryPlatform& platform, RecoverySettings settings);
  // Waits for the worker; the copy stays (only finish() removes it).
  ~RecoveryKeeper();
  RecoveryKeeper(const RecoveryKeeper&) = delete;
  RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

  // False while no copy can be kept (the folder cannot be made, or the lock not taken);
  // problem() says why, in Chinese.
  bool active() const { return ready_; }
  const std::string& problem() const { return problem_; }
  // This designer's copy.
  const std::string& copyPath() const { return copy_path_; }

  // Start-up: asks about each copy whose designer is gone, oldest first; Yes opens it (and
  // ends the questions, since the designer holds one drawing), No deletes it. A copy that
  // cannot be read is reported and set aside as "<copy>.bad".
  void offerAbandonedCopies();
  // To be called on the window system's documentChanged(): an edit, a save, a new drawing.
  void documentChanged();
  // The process is asked to end (SIGTERM, SIGHUP): writes the copy now and waits until it
  // is on the disk. Call it from a posted event, after the follow-ups of the last action.
  void writeBeforeTermination();
  // Normal exit: the drawing was saved or given up, so the copy goes.
  void finish();

 private:
  // A change straight on the canvas (a drag in the view, or the view's own upkeep).
  void canvasChanged();
  void canvasChangeSeen(const engine::Change& change);
  // True, after forgetting the old drawing's copy, when the canvas holds a new drawing.
  bool drawingReplaced();
  void noteChange();
  void restartTimer();
  void timerDue();
  void copyIfStillDue();
  // Whether the changes not yet in the copy have waited the longest time a copy waits.
  bool overdue() const;
  // The folder made and the lock taken, now or before; else problem_ says why.
  bool setUp();
  void writeCopy();
  void copyWritten(const std::string& failure);
  // The copy does not hold the changes: told once, and tried again after a delay.
  void copyFailed(const std::string& reason);
  void removeCopy();
  void forgetChanges();
  // One abandoned copy: the question and its answer; true when it was opened.
  bool offer(const std::string& copy);
  void setAside(const std::string& copy, const std::string& reason);
  void adopt(const std::string& copy);

  DocumentFiles& document_;
  engine::Canvas& canvas_;
  WindowSystem& ws_;
  RecoveryPlatform& platform_;
  RecoverySettings settings_;
  std::string problem_;
  bool ready_ = false;
  std::string copy_path_;
  int canvas_listener_ = 0;
  int change_listener_ = 0;
  bool replaced_ = false;         // the canvas swapped in a new drawing, not yet dealt with
  bool touched_ = false;          // the drawing changed since the last canvas notification
  bool changed_ = false;          // changes the copy does not hold yet
  bool awaiting_start_ = false;   // a new drawing is being set up
  std::optional<std::int64_t> first_change_at_;
  bool copy_on_disk_ = false;     // written, or handed to the worker to be written
  bool failure_shown_ = false;  // since the last copy that was written
  // Cleared when the keeper goes, so that a posted event or a worker's answer that comes
  // later does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace flow
