#pragma once
// A scripted recovery platform for designer tests: a clock the test moves on (the timer fires
// when its time has come), a mouse button the test holds, a worker queue the test drains, and
// lock records shared by the designers of one test as lock files would be by processes.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "documents/recovery_platform.h"

namespace flow::testing {

// Which designer holds the lock of which copy; one per test, shared by its platforms.
using CopyLocks = std::map<std::string, const void*>;

class ScriptedRecovery : public RecoveryPlatform {
 public:
  explicit ScriptedRecovery(std::shared_ptr<CopyLocks> locks = std::make_shared<CopyLocks>())
      : locks_(std::move(locks)) {}

  // ---- clock and timer ----
  std::int64_t now = 0;
  std::optional<std::int64_t> timerAt;  // when the pending timer fires
  std::int64_t nowMilliseconds() override { return now; }
  void startTimer(std::int64_t ms, std::function<void()> due) override {
    timerAt = now + ms;
    due_ = std::move(due);
  }
  void stopTimer() override { timerAt.reset(); }
  // Moves the clock on by `ms`, firing the timer on the way when it falls due.
  void advance(std::int64_t ms) {
    const std::int64_t until = now + ms;
    while (timerAt && *timerAt <= until) {
      now = *timerAt;
      timerAt.reset();
      auto due = due_;
      due();
    }
    now = until;
  }

  // ---- mouse ----
  bool buttonDown = false;
  bool mouseButtonDown() override { return buttonDown; }

  // ---- worker ----
  struct Task {
    std::function<std::string()> work;
    std::function<void(const std::string&)> done;
  };
  std::deque<Task> tasks;
  void runInBackground(std::function<std::string()> work,
                       std::function<void(const std::string&)> done) override {
    tasks.push_back({std::move(work), std::move(done)});
  }
  // Runs the queued tasks in order, each followed by its answer; answers how many ran.
  int runTasks() {
    int n = 0;
    while (!tasks.empty()) {
      Task task = std::move(tasks.front());
      tasks.pop_front();
      const std::string answer = task.work();
      task.done(answer);
      ++n;
    }
    return n;
  }
  int waits = 0;
  void waitForBackground() override {
    ++waits;
    runTasks();
  }

  // ---- locks ----
  bool lockCopy(const std::string& path) override {
    auto [it, inserted] = locks_->emplace(path, this);
    return inserted || it->second == this;
  }
  void unlockCopy(const std::string& path) override {
    auto it = locks_->find(path);
    if (it != locks_->end() && it->second == this) locks_->erase(it);
  }
  const std::shared_ptr<CopyLocks>& locks() const { return locks_; }

 private:
  std::function<void()> due_;
  std::shared_ptr<CopyLocks> locks_;
};

}  // namespace flow::testing
