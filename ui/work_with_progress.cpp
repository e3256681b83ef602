#include "ui/work_with_progress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace flow::ui {
namespace {

// Work that ends within this time never shows a dialog: a flash of one would only distract,
// and a pause this short is not felt as the window hanging.
constexpr auto kQuietWait = std::chrono::milliseconds(200);
// How often the dialog takes in the worker's progress.
constexpr int kRefreshMilliseconds = 50;
// The dialog's bar runs over this many steps, whatever the work counts in.
constexpr int kBarSteps = 1000;

int barValue(const WorkProgress& progress) {
  const long long total = progress.total();
  if (total <= 0) return 0;
  const long long done = std::min(progress.done(), total);
  return static_cast<int>(static_cast<long double>(done) / total * kBarSteps);
}

// The worker's end, as the window thread waits for it.
class Finish {
 public:
  void signal() {
    std::lock_guard lock(mutex_);
    done_ = true;
    ended_.notify_all();
  }
  bool waitFor(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, time, [this] { return done_; });
  }
  bool done() {
    std::lock_guard lock(mutex_);
    return done_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
};

}  // namespace

bool runWorkWithProgress(QWidget* parent, std::string_view label,
                         const std::function<void(WorkProgress&)>& work) {
  WorkProgress progress;
  Finish finish;
  std::exception_ptr failure;
  QEventLoop loop;
  std::thread worker([&] {
    try {
      work(progress);
    } catch (...) {
      failure = std::current_exception();
    }
    finish.signal();
    // Wakes the loop below if it runs; a loop that never ran drops the call with itself.
    QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });

  if (!finish.waitFor(kQuietWait)) {
    QProgressDialog dialog(QString::fromUtf8(label.data(), qsizetype(label.size())),
                           QStringLiteral("取消"), 0, kBarSteps, parent);
    dialog.setObjectName(QStringLiteral("work_progress"));
    dialog.setWindowTitle(QStringLiteral("流程设计器"));
    // Modal, so the drawing cannot be edited under the work; the window still repaints.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&progress] { progress.cancel(); });
    // Work that does not know how far it is (total 0) shows a busy bar instead of a fraction.
    const auto show = [&] {
      if (progress.cancelled()) return;
      dialog.setMaximum(progress.total() > 0 ? kBarSteps : 0);
      dialog.setValue(barValue(progress));
    };
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &dialog, show);
    refresh.start(kRefreshMilliseconds);
    show();
    dialog.show();
    if (!finish.done()) loop.exec();
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
  return !progress.cancelled();
}

}  // namespace flow::ui
