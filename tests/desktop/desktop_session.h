#pragma once
// Running the built designer as a person's desktop would: an X server of the test's own
// (Xvfb on a display it picks itself, so tests need no display and never share one), the
// designer as a separate process, and real mouse and key input through xdotool.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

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

// A started program; it is killed when the object goes, unless it has already ended.
class Process {
 public:
  // `environment` entries NAME=value replace those of the test's own environment.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          int stdoutTo = -1) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool replaced = false;
      for (const std::string& own : environment)
        replaced = replaced || own.substr(0, own.find('=')) == name;
      if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutTo >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutTo, STDOUT_FILENO);
    if (::posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Process() {
    if (running()) {
      ::kill(pid_, SIGKILL);
      waitForExit(5s);
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  bool running() const { return started() && !status_; }
  void signal(int number) const {
    if (running()) ::kill(pid_, number);
  }
  // The wait status once the program has ended within `limit`; nullopt if it still runs.
  std::optional<int> waitForExit(std::chrono::milliseconds limit) {
    if (!started()) return std::nullopt;
    waitUntil(
        [this] {
          int status = 0;
          if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
          return status_.has_value();
        },
        limit);
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a program to its end and answers what it wrote on stdout ("" if it failed).
inline std::string output(const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  std::string text;
  {
    Process process(argv, environment, pipeFds[1]);
    ::close(pipeFds[1]);
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, got);
    ::close(pipeFds[0]);
    const auto status = process.waitForExit(10s);
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return {};
  }
  return text;
}

// An X server of its own for the life of the object. The display number is chosen from a
// range far above the usual ones, starting at a place given by the process number, so that
// test programs run side by side seldom try the same one; a number in use makes the server
// give up at once, and the next one is tried.
class XServer {
 public:
  XServer() {
    const int first = 1000 + static_cast<int>(::getpid() % 4000);
    for (int n = first; n < first + 20 && display_.empty(); ++n) tryDisplay(n);
  }
  ~XServer() {
    if (server_ && server_->running()) {
      server_->signal(SIGTERM);
      server_->waitForExit(5s);
    }
  }
  // "" when no server could be started.
  const std::string& display() const { return display_; }

 private:
  void tryDisplay(int number) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    server_.emplace(std::vector<std::string>{"Xvfb", ":" + std::to_string(number), "-displayfd",
                                             std::to_string(pipeFds[1]), "-screen", "0",
                                             "1280x1024x24", "-nolisten", "tcp"},
                    std::vector<std::string>{});
    ::close(pipeFds[1]);
    std::string announced;
    char c;
    // Xvfb writes the display's number once it accepts clients, or ends without a word.
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') announced += c;
    ::close(pipeFds[0]);
    if (announced == std::to_string(number)) {
      display_ = ":" + announced;
    } else {
      server_.reset();
    }
  }

  std::optional<Process> server_;
  std::string display_;
};

// xdotool on the test's X server.
class Input {
 public:
  explicit Input(std::string display) : display_("DISPLAY=" + std::move(display)) {}

  std::string run(std::vector<std::string> args) const {
    args.insert(args.begin(), "xdotool");
    return output(args, {display_});
  }
  // The visible windows of process `pid` whose title holds `title`.
  std::vector<std::string> windowsOf(pid_t pid, const std::string& title) const {
    std::istringstream lines(
        run({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name", title}));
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
  std::string display_;
};

}  // namespace flow::desktop
