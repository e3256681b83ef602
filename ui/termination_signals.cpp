#include "ui/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace flow::ui {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// The write end of the pipe, read by the handler; a lock-free atomic is safe there.
std::atomic<int> pipeToWindowThread{-1};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction formerActions[std::size(kSignals)];

extern "C" void onTerminationSignal(int signal) {
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // Non-blocking: should the pipe be full, the signals already in it will do.
  [[maybe_unused]] const ssize_t written = ::write(pipeToWindowThread.load(), &number, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> received)
    : received_(std::move(received)) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  pipeToWindowThread.store(pipe_[1]);
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readPending(); });

  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &action, &formerActions[i]);
}

TerminationSignals::~TerminationSignals() {
  if (pipe_[0] < 0) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &formerActions[i], nullptr);
  pipeToWindowThread.store(-1);
  notifier_.reset();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void TerminationSignals::readPending() {
  unsigned char number = 0;
  while (::read(pipe_[0], &number, 1) == 1) {
    if (received_) received_(number);
  }
}

void TerminationSignals::endBy(int signal) {
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  std::_Exit(128 + signal);  // should the signal be blocked
}

}  // namespace flow::ui
