#pragma once
// Recovery copies in the running designer: the Qt platform and the keeper, told of every
// change of the document, and the termination signals, on which the copy is written before
// the process ends. Made once at start, after the main window; it lives until the normal end
// of the program, which removes the copy.

#include "documents/recovery_keeper.h"
#include "ui/qt_recovery_platform.h"
#include "ui/termination_signals.h"

namespace flow {
class w_flow_design;
}

namespace flow::ui {

class QtWindowSystem;

class RecoverySession {
 public:
  RecoverySession(w_flow_design& designer, QtWindowSystem& windowSystem,
                  RecoverySettings settings = recovery_settings_from_environment());
  // The normal end of the program: the drawing was saved or given up, so the copy goes.
  ~RecoverySession();
  RecoverySession(const RecoverySession&) = delete;
  RecoverySession& operator=(const RecoverySession&) = delete;

  // Asks about the copies of designers that are gone. Call it once the window is shown and
  // before anything else opens a drawing (a file named on the command line opens after it).
  void offerAbandonedCopies() { keeper_.offerAbandonedCopies(); }
  const RecoveryKeeper& keeper() const { return keeper_; }

 private:
  void terminate(int signal);

  QtWindowSystem& windowSystem_;
  QtRecoveryPlatform platform_;
  RecoveryKeeper keeper_;
  int listener_ = 0;
  TerminationSignals signals_;
};

}  // namespace flow::ui
