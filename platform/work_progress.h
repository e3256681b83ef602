#pragma once
// Progress of work that runs off the window thread: the worker reports how far it is and asks
// whether the user cancelled; the window shows the figures and sets the cancel. Every member
// may be used from either thread.

#include <atomic>

namespace flow {

class WorkProgress {
 public:
  // Worker: `done` of `total` steps (total 0: not known).
  void report(long long done, long long total) {
    total_.store(total, std::memory_order_relaxed);
    done_.store(done, std::memory_order_relaxed);
  }
  // Worker: whether to stop at the next good place.
  bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

  // Window: the user asked to stop.
  void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  long long done() const { return done_.load(std::memory_order_relaxed); }
  long long total() const { return total_.load(std::memory_order_relaxed); }

 private:
  std::atomic<long long> done_{0};
  std::atomic<long long> total_{0};
  std::atomic<bool> cancelled_{false};
};

}  // namespace flow
