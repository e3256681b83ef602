#pragma once
// The recovery platform on Qt: a single-shot timer and a steady clock on the window thread,
// the mouse buttons as Qt tracks them, one worker thread that writes the copies in the order
// they were taken, and QLockFile locks beside the copies.

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <map>
#include <memory>
#include <string>

#include "documents/recovery_platform.h"

class QLockFile;

namespace flow::ui {

class QtRecoveryPlatform : public RecoveryPlatform {
 public:
  QtRecoveryPlatform();
  // Waits for the worker and gives back every lock still held.
  ~QtRecoveryPlatform() override;

  std::int64_t nowMilliseconds() override;
  void startTimer(std::int64_t milliseconds, std::function<void()> due) override;
  void stopTimer() override;
  bool mouseButtonDown() override;
  void runInBackground(std::function<std::string()> work,
                       std::function<void(const std::string&)> done) override;
  void waitForBackground() override;
  bool lockCopy(const std::string& path) override;
  void unlockCopy(const std::string& path) override;

 private:
  QElapsedTimer clock_;
  QTimer timer_;
  std::function<void()> due_;
  QThreadPool worker_;
  // Receives the workers' answers on the window thread; answers that arrive after the
  // platform is gone are dropped with it.
  std::unique_ptr<QObject> answers_;
  std::map<std::string, std::unique_ptr<QLockFile>> locks_;
};

}  // namespace flow::ui
