#include "ui/qt_recovery_platform.h"

#include <QGuiApplication>
#include <QLockFile>
#include <QMetaObject>
#include <algorithm>

namespace flow::ui {
namespace {

QString lockFileOf(const std::string& copy) { return QString::fromStdString(copy + ".lock"); }

}  // namespace

QtRecoveryPlatform::QtRecoveryPlatform() : answers_(std::make_unique<QObject>()) {
  clock_.start();
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // The call may start the timer again, which replaces due_.
    auto due = due_;
    if (due) due();
  });
  // One thread, so that copies and removals reach the disk in the order they were given;
  // it stays while the designer runs rather than being made for every copy.
  worker_.setMaxThreadCount(1);
  worker_.setExpiryTimeout(-1);
}

QtRecoveryPlatform::~QtRecoveryPlatform() {
  timer_.stop();
  worker_.waitForDone();
}

std::int64_t QtRecoveryPlatform::nowMilliseconds() { return clock_.elapsed(); }

void QtRecoveryPlatform::startTimer(std::int64_t milliseconds, std::function<void()> due) {
  due_ = std::move(due);
  timer_.start(static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 24 * 3600 * 1000)));
}

void QtRecoveryPlatform::stopTimer() { timer_.stop(); }

bool QtRecoveryPlatform::mouseButtonDown() {
  return QGuiApplication::mouseButtons() != Qt::NoButton;
}

void QtRecoveryPlatform::runInBackground(std::function<std::string()> work,
                                         std::function<void(const std::string&)> done) {
  QObject* answers = answers_.get();
  worker_.start([work = std::move(work), done = std::move(done), answers] {
    std::string answer = work();
    QMetaObject::invokeMethod(
        answers, [done, answer = std::move(answer)] { done(answer); }, Qt::QueuedConnection);
  });
}

void QtRecoveryPlatform::waitForBackground() { worker_.waitForDone(); }

bool QtRecoveryPlatform::lockCopy(const std::string& path) {
  if (locks_.count(path)) return true;
  auto lock = std::make_unique<QLockFile>(lockFileOf(path));
  // Only a holder that is no longer running makes a lock stale, however old it is: a
  // designer may run for days.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  locks_.emplace(path, std::move(lock));
  return true;
}

void QtRecoveryPlatform::unlockCopy(const std::string& path) {
  auto held = locks_.find(path);
  if (held == locks_.end()) return;
  held->second->unlock();
  locks_.erase(held);
}

}  // namespace flow::ui
