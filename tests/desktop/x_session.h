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
  pid_t pid() const { return pid_; }
  // Sends `number` to the child (by its pid), while it runs.
  void signal(int number) const {
    if (pid_ > 0) ::kill(pid_, number);
  }
  // The wait status (as waitpid gives it) once the child has ended within `limit`; nothing
  // while it still runs.
  std::optional<int> waitForExit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!reaped() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return pid_ > 0 ? std::nullopt : raw_;
  }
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
    ::waitpid(pid_, &raw_.emplace(), 0);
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
    raw_ = raw;
    pid_ = -1;
    return true;
  }
  pid_t pid_ = -1;
  int status_ = -1;
  std::optional<int> raw_;  // the wait status, once reaped
};

// Xvfb on a display of its own with one screen of `width` x `height` pixels. The number is
// tried from a place far above the usual displays, given by the process number: servers that
// test programs run side by side start at once would otherwise all reach for the lowest free
// one, and a client could meet another test's server there. A number in use makes the server
// give up at once, and the next is tried. The server never resets when its last client goes
// (-noreset): a program started right after another has ended would meet a server that is
// not listening for that moment.
class Display {
 public:
  Display(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const int first = 1000 + static_cast<int>(::getpid() % 4000);
    for (int number = first; number < first + 20 && name_.empty(); ++number) start(number, screen);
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
  void start(int number, const std::string& screen) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    server_.emplace(std::vector<std::string>{"Xvfb", ":" + std::to_string(number), "-displayfd",
                                             std::to_string(fds[1]), "-screen", "0", screen,
                                             "-nolisten", "tcp", "-noreset"},
                    std::vector<std::string>{}, fds[1]);
    ::close(fds[1]);
    // Xvfb writes its display number once it accepts clients, or ends without a word.
    std::string announced;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') announced += c;
    ::close(fds[0]);
    if (announced == std::to_string(number)) {
      name_ = ":" + announced;
    } else {
      server_.reset();
    }
  }

  std::optional<Child> server_;
  std::string name_;
};

}  // namespace x_session
