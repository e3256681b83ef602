#pragma once
// The answers a session gives to the popups and dialogs an action opens. A dialog runs its
// own event loop until it closes, so its answer has to be waiting before the action starts:
// each answer is given once its popup or dialog is up, and the next one waits after it.
// An answer whose dialog never comes up is reported by the caller and withdrawn, and a dialog
// nobody answers is closed after a while with a failure, so a session fails, never hangs.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "tests/replay/session_steps.h"

namespace flow::replay {

// The answers for one action, and how many of them were given.
struct AnswerRound;

class DialogAnswers {
 public:
  // `folder` is where the file names of file dialogs are typed; a popup or dialog that stays
  // up for `patience` with no answer for it is closed and fails the test.
  DialogAnswers(QString folder, std::chrono::milliseconds patience);
  ~DialogAnswers();
  DialogAnswers(const DialogAnswers&) = delete;
  DialogAnswers& operator=(const DialogAnswers&) = delete;

  // Waits with `answers` (in order) for what the next action opens.
  void expect(std::vector<const Step*> answers);
  // The first answer whose dialog has not come up yet, or null when all were given.
  const Step* firstNotGiven() const;
  // Gives up the answers not given, so that they cannot answer a later dialog.
  void withdraw();

 private:
  void watch();

  QString folder_;
  std::shared_ptr<AnswerRound> round_;
  // The watchdog: a popup or dialog left up with no answer for it.
  QTimer watchdog_;
  QPointer<QWidget> lastSeen_;
  int ticksSeen_ = 0;
  int patienceTicks_;
};

}  // namespace flow::replay
