#include "ui/recovery_session.h"

#include "app/designer.h"
#include "ui/qt_window_system.h"

namespace flow::ui {

RecoverySession::RecoverySession(w_flow_design& designer, QtWindowSystem& windowSystem,
                                 RecoverySettings settings)
    : windowSystem_(windowSystem),
      keeper_(designer.document(), designer.canvas(), windowSystem, platform_, std::move(settings)),
      listener_(windowSystem_.addDocumentListener([this] { keeper_.documentChanged(); })),
      signals_([this](int signal) { terminate(signal); }) {}

RecoverySession::~RecoverySession() {
  windowSystem_.removeDocumentListener(listener_);
  keeper_.finish();
}

void RecoverySession::terminate(int signal) {
  // Posted, so that the follow-up of the action under way (posted before) is in the copy.
  windowSystem_.post([this, signal] {
    keeper_.writeBeforeTermination();
    TerminationSignals::endBy(signal);
  });
}

}  // namespace flow::ui
