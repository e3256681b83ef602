#pragma once
// What keeping recovery copies asks of the platform: a clock and a timer on the window
// thread, the state of the mouse buttons, a worker thread that writes the copies, and lock
// files that tell the copy of a running designer from one whose designer is gone. The Qt
// layer implements it (ui/); tests use a scripted one. Nothing here names a Qt type.

#include <cstdint>
#include <functional>
#include <string>

namespace flow {

class RecoveryPlatform {
 public:
  virtual ~RecoveryPlatform() = default;

  // Milliseconds of a clock that never goes back.
  virtual std::int64_t nowMilliseconds() = 0;
  // Runs `due` once on the window thread after `milliseconds`; starting the timer again
  // replaces what was pending.
  virtual void startTimer(std::int64_t milliseconds, std::function<void()> due) = 0;
  virtual void stopTimer() = 0;

  // Whether a mouse button is held down now (a drag may be half done).
  virtual bool mouseButtonDown() = 0;

  // Runs `work` on the worker thread, one task after another in the order given, then
  // `done` with the answer of `work` on the window thread.
  virtual void runInBackground(std::function<std::string()> work,
                               std::function<void(const std::string&)> done) = 0;
  // Returns once every task given so far has run.
  virtual void waitForBackground() = 0;

  // Takes the lock of the copy at `path` for this designer, through a lock file beside it:
  // false while another designer that is still running holds it. The lock of a designer
  // that is gone is taken over.
  virtual bool lockCopy(const std::string& path) = 0;
  // Gives the lock back and removes its lock file.
  virtual void unlockCopy(const std::string& path) = 0;
};

}  // namespace flow
