#pragma once
// A person's mouse and keys on the test's own display (tests/desktop/x_session.h): xdotool
// finds the designer's windows and clicks and types into them.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"

namespace flow::desktop {

using namespace std::chrono_literals;

// Polls `done` every 50 ms for up to `limit`.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

class Input {
 public:
  explicit Input(const std::string& display) : environment_("DISPLAY=" + display + " ") {}

  // What xdotool wrote; "" when it failed.
  std::string run(const std::vector<std::string>& args) const {
    const program_run::ProgramRun done = program_run::run("xdotool", args, environment_);
    return done.status == 0 ? done.out : std::string();
  }
  // The visible windows of process `pid` whose title holds `title`.
  std::vector<std::string> windowsOf(pid_t pid, const std::string& title) const {
    std::istringstream lines(run(
        {"search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name", title}));
    std::vector<std::string> ids;
    for (std::string id; std::getline(lines, id);)
      if (!id.empty()) ids.push_back(id);
    return ids;
  }
  // A left click at (x, y) pixels of window `window`.
  void click(const std::string& window, int x, int y) const {
    run({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
    // Clicks far enough apart in time are never taken for a double click.
    std::this_thread::sleep_for(500ms);
  }
  void key(const std::string& name) const { run({"key", name}); }
  void type(const std::string& text) const { run({"type", "--delay", "20", text}); }

 private:
  std::string environment_;
};

}  // namespace flow::desktop
