#pragma once
// A virtual X display of the test's own (Xvfb, on a display number it picks itself) and the
// designer started on it as a separate program, with the windows the display shows read
// back by name and size (xwininfo), as a person would see them.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"

namespace x_session {

// A child process started with `argv` and `environment` added to the test's own; stopped
// (by its pid) when this goes away.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
        int keepOpenFd = -1) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    for (const std::string& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // Nothing of the child's reaches the test's output but what it writes on stderr.
    std::freopen("/dev/null", "w", stdout);
    for (int fd = 3; fd < 256; ++fd)
      if (fd != keepOpenFd) ::close(fd);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ~Child() { stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  // Stops the child (SIGTERM, then SIGKILL if it does not go) and answers how it ended. Only
  // ever signals the child's own pid.
  int stop() {
    if (pid_ <= 0) return status_;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (reaped()) return status_;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
    pid_ = -1;
    status_ = -1;
    return status_;
  }

 private:
  // True once the child has ended (and is reaped); false while it runs.
  bool reaped() {
    if (pid_ <= 0) return true;
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) != pid_) return false;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    pid_ = -1;
    return true;
  }
  pid_t pid_ = -1;
  int status_ = -1;
};

// Xvfb on a free display with one screen of `width` x `height` pixels.
class Display {
 public:
  Display(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                             "0", screen, "-nolisten", "tcp"},
                    std::vector<std::string>{}, fds[1]);
    ::close(fds[1]);
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }

  // "" when the server did not start.
  const std::string& name() const { return name_; }

  // The top-level windows' lines of `xwininfo -root -tree`: "0x… "<title>": (…) WxH+X+Y …".
  std::string windows() const {
    return program_run::run("xwininfo", {"-root", "-tree"}, "DISPLAY=" + name_ + " ").out;
  }

  // Waits (up to five seconds) for a window titled exactly `title`; answers its size and
  // place as "WxH+X+Y", or nothing.
  std::optional<std::string> waitForWindow(const std::string& title) const {
    std::string literal;
    for (char c : title) {
      if (std::string_view(".*+?^$()[]{}|\\").find(c) != std::string_view::npos) literal += '\\';
      literal += c;
    }
    const std::regex line("\"" + literal + "\": \\([^)]*\\)\\s+(\\d+x\\d+\\+-?\\d+\\+-?\\d+)");
    for (int i = 0; i < 250; ++i) {
      std::smatch found;
      const std::string all = windows();
      if (std::regex_search(all, found, line)) return found[1].str();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }

 private:
  std::optional<Child> server_;
  std::string name_;
};

}  // namespace x_session
