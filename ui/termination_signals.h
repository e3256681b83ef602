#pragma once
// SIGTERM and SIGHUP (the session ends, the process is asked to stop) turned into a call on
// the window thread. The handler does nothing but write the signal's number into a pipe,
// which is all a signal handler may safely do; a socket notifier reads it in the event loop.

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace flow::ui {

class TerminationSignals {
 public:
  // `received` runs on the window thread with the signal's number. One object at a time.
  explicit TerminationSignals(std::function<void(int)> received);
  // Puts the former handlers back.
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // Ends the process by `signal` as if no handler had been installed.
  [[noreturn]] static void endBy(int signal);

 private:
  void readPending();

  std::function<void(int)> received_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace flow::ui
