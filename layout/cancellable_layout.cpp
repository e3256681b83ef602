#include "layout/cancellable_layout.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "layout/layered_layout.h"

namespace flow::layout {
namespace {

// How often a waiting caller looks at the cancel.
constexpr auto kCancelPoll = std::chrono::milliseconds(20);

// One layout under way, shared by its thread and its caller, so that either may go first.
struct Pending {
  LayoutGraph graph;
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  LayoutResult result;
};

// The threads of layouts under way. Given-up layouts end on their own; the threads are joined
// once they have, and all of them when the program ends, so that no layout is cut off while
// it holds Graphviz.
class LayoutThreads {
 public:
  ~LayoutThreads() {
    for (Running& running : running_) running.thread.join();
  }
  void start(const std::shared_ptr<Pending>& pending) {
    const std::lock_guard lock(mutex_);
    join_ended();
    running_.push_back({pending, std::thread([pending] {
                          LayoutResult result = lay_out(pending->graph);
                          const std::lock_guard done(pending->mutex);
                          pending->result = std::move(result);
                          pending->done = true;
                          pending->ended.notify_all();
                        })});
  }

 private:
  struct Running {
    std::shared_ptr<Pending> pending;
    std::thread thread;
  };
  void join_ended() {
    for (auto it = running_.begin(); it != running_.end();) {
      bool done;
      {
        const std::lock_guard lock(it->pending->mutex);
        done = it->pending->done;
      }
      if (!done) {
        ++it;
        continue;
      }
      it->thread.join();
      it = running_.erase(it);
    }
  }
  std::mutex mutex_;
  std::vector<Running> running_;
};

LayoutThreads& layout_threads() {
  static LayoutThreads threads;
  return threads;
}

}  // namespace

std::optional<LayoutResult> lay_out_unless_cancelled(const LayoutGraph& graph,
                                                     WorkProgress& progress) {
  auto pending = std::make_shared<Pending>();
  pending->graph = graph;
  layout_threads().start(pending);
  std::unique_lock lock(pending->mutex);
  while (!pending->done) {
    if (progress.cancelled()) return std::nullopt;
    pending->ended.wait_for(lock, kCancelPoll);
  }
  return std::move(pending->result);
}

}  // namespace flow::layout
