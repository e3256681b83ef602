// Recovery copies on the real window: buttons and canvas pressed through the window system, the
// Qt timer and worker writing the copy, QLockFile keeping a running designer's copy its own,
// and the termination signals reaching the window thread.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "documents/recovery_files.h"
#include "tests/support/fake_window_system.h"
#include "tests/ui/window_fixture.h"
#include "tests/support/test_folder.h"
#include "ui/canvas_view.h"
#include "ui/qt_recovery_platform.h"
#include "ui/recovery_session.h"
#include "ui/termination_signals.h"
#include "ui/units.h"

extern char** environ;

namespace flow::ui {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kDelayMs = 300;

class RecoveryGuiTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (HasFatalFailure()) return;
    settings_.folder = (root_ / "recovery").string();
    settings_.delay_ms = kDelayMs;
    settings_.longest_wait_ms = 6 * kDelayMs;
    session_ = std::make_unique<RecoverySession>(*designer_, ws_, settings_);
    ASSERT_TRUE(session_->keeper().active()) << session_->keeper().problem();
  }
  void TearDown() override {
    session_.reset();
    WindowTest::TearDown();
  }

  QPushButton* button(const char* name) {
    return window_->findChild<QPushButton*>(QString::fromUtf8(name));
  }
  // A point of the canvas (in drawing units) as a point of the window.
  QPoint inWindow(int x, int y) {
    QWidget* viewport = window_->canvasView()->viewport();
    return viewport->mapTo(window_.get(), QPoint(x / kUnitsPerPixel, y / kUnitsPerPixel));
  }
  // Presses through the window system, as a person's mouse does (the application then
  // knows which buttons are down).
  void press(QPoint at) { QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, at); }
  void release(QPoint at) {
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, at);
  }
  void click(QPoint at) { QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, at); }

  void drawEllipseAt(int x, int y) {
    QTest::mouseClick(button("cb_1"), Qt::LeftButton);  // 新建任务
    click(inWindow(x, y));
    QCoreApplication::processEvents();
  }

  bool copyExists() const { return fs::exists(session_->keeper().copyPath()); }

  flow::testing::TestFolder root_owner_{"flow_recovery_gui"};
  fs::path root_ = root_owner_.path();
  RecoverySettings settings_;
  std::unique_ptr<RecoverySession> session_;
};

TEST_F(RecoveryGuiTest, CopyIsWrittenAfterAChangeAndRemovedOnTheNormalEnd) {
  drawEllipseAt(400, 300);
  ASSERT_NE(canvas_.Find("oval_1"), nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(copyExists(), 5000);
  engine::Canvas copy;
  ASSERT_EQ(copy.SetDataObject(session_->keeper().copyPath()), "");
  EXPECT_NE(copy.Find("oval_1_text"), nullptr);
  EXPECT_EQ(copy.Find("resize_lt"), nullptr);  // the handles on the screen are no part of it

  const std::string path = session_->keeper().copyPath();
  session_.reset();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + ".lock"));
}

TEST_F(RecoveryGuiTest, WhileTheButtonIsHeldTheCopyHoldsTheLastCompletedStepAndTheDragComesWhole) {
  drawEllipseAt(400, 300);
  ASSERT_NE(canvas_.Find("oval_1"), nullptr);
  const std::string placed = canvas_.Describe("oval_1_text.x");
  // Straight into a drag of the new block, held for longer than a copy ever waits.
  const QPoint from = inWindow(400, 300);
  press(from);
  QTest::mouseMove(window_->windowHandle(), from + QPoint(40, 30));
  QTest::mouseMove(window_->windowHandle(), from + QPoint(80, 60));
  ASSERT_NE(canvas_.Describe("oval_1_text.x"), placed) << "the drag moved nothing";
  QTRY_VERIFY_WITH_TIMEOUT(copyExists(), 5000);
  engine::Canvas copy;
  ASSERT_EQ(copy.SetDataObject(session_->keeper().copyPath()), "");
  EXPECT_EQ(copy.Describe("oval_1_text.x"), placed) << "the half-done drag is no part of it";

  release(from + QPoint(80, 60));
  // The drag and its follow-up: the block moved and its caption came along.
  QTRY_VERIFY_WITH_TIMEOUT(copy.SetDataObject(session_->keeper().copyPath()).empty() &&
                               copy.Describe("oval_1.x") == canvas_.Describe("oval_1.x"),
                           5000);
  for (const char* request : {"oval_1.x", "oval_1.y", "oval_1_text.x", "oval_1_text.y"})
    EXPECT_EQ(copy.Describe(request), canvas_.Describe(request)) << request;
  EXPECT_NE(canvas_.Describe("oval_1.x"), "135");
}

TEST_F(RecoveryGuiTest, ACopyThatCannotBeWrittenIsToldInTheWindowOnce) {
  fs::create_directories(session_->keeper().copyPath());  // a folder in the copy's place
  QString told;
  testing::answerMessageBox(QMessageBox::Ok, &told);
  drawEllipseAt(400, 300);
  QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 5000);
  EXPECT_TRUE(told.startsWith(QStringLiteral("无法写入恢复副本：") + QString::fromStdString(settings_.folder)))
      << told.toStdString();
  // Tried again, once the way is free.
  fs::remove(session_->keeper().copyPath());
  QTRY_VERIFY_WITH_TIMEOUT(copyExists(), 5000);
}

TEST_F(RecoveryGuiTest, ARunningDesignersCopyIsNotOfferedToAnother) {
  drawEllipseAt(400, 300);
  QTRY_VERIFY_WITH_TIMEOUT(copyExists(), 5000);

  // A second designer on the same folder, with its own Qt platform and locks.
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  flow::testing::FakeWindowSystem ws;
  w_flow_design designer(canvas, ws);
  designer.open();
  {
    QtRecoveryPlatform platform;
    RecoveryKeeper second(designer.document(), designer.canvas(), designer.window_system(), platform,
                          settings_);
    second.offerAbandonedCopies();
    EXPECT_TRUE(ws.messages.empty());
  }
  EXPECT_TRUE(copyExists());
}

TEST_F(RecoveryGuiTest, LockFilesOfDesignersThatAreGoneAreCleared) {
  // A designer killed after its copy had gone leaves its lock file, holding its process
  // number, which no process has any more: that of a program that has ended.
  pid_t gone = 0;
  char program[] = "true";
  char* argv[] = {program, nullptr};
  ASSERT_EQ(::posix_spawnp(&gone, program, nullptr, nullptr, argv, environ), 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const fs::path goneLock = fs::path(settings_.folder) / "drawing-gone.PSR.lock";
  std::ofstream(goneLock) << gone << "\nflowdesigner\n\n";
  // This designer has no copy yet either, but is running.
  const std::string ownLock = session_->keeper().copyPath() + ".lock";
  ASSERT_FALSE(copyExists());
  ASSERT_TRUE(fs::exists(ownLock));

  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  flow::testing::FakeWindowSystem ws;
  w_flow_design designer(canvas, ws);
  QtRecoveryPlatform platform;
  RecoveryKeeper next(designer.document(), designer.canvas(), designer.window_system(), platform,
                      settings_);
  next.offerAbandonedCopies();
  EXPECT_FALSE(fs::exists(goneLock));
  EXPECT_TRUE(fs::exists(ownLock));
  EXPECT_TRUE(ws.messages.empty());
}

TEST(RecoveryPlatformTest, LocksAreExclusiveUntilGivenBack) {
  testing::testApplication();
  const flow::testing::TestFolder lock_folder("flow_recovery_gui");
  const fs::path folder = lock_folder.path();
  const std::string copy = (folder / "a.PSR").string();
  {
    QtRecoveryPlatform first, second;
    ASSERT_TRUE(first.lockCopy(copy));
    EXPECT_TRUE(first.lockCopy(copy));  // its own lock
    EXPECT_TRUE(fs::exists(copy + ".lock"));
    EXPECT_FALSE(second.lockCopy(copy));
    first.unlockCopy(copy);
    EXPECT_FALSE(fs::exists(copy + ".lock"));
    EXPECT_TRUE(second.lockCopy(copy));
  }
  EXPECT_FALSE(fs::exists(copy + ".lock"));  // given back when the platform goes
}

TEST(RecoveryPlatformTest, WorkRunsOffTheWindowThreadInOrderAndAnswersOnIt) {
  testing::testApplication();
  QtRecoveryPlatform platform;
  const auto windowThread = std::this_thread::get_id();
  std::vector<int> order;
  std::vector<std::string> answers;
  bool offThread = true, answeredOnWindowThread = true;
  for (int i = 0; i < 50; ++i) {
    platform.runInBackground(
        [&, i] {
          offThread = offThread && std::this_thread::get_id() != windowThread;
          order.push_back(i);  // one worker: never two at once
          return std::to_string(i);
        },
        [&](const std::string& answer) {
          answeredOnWindowThread =
              answeredOnWindowThread && std::this_thread::get_id() == windowThread;
          answers.push_back(answer);
        });
  }
  platform.waitForBackground();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  EXPECT_TRUE(offThread);
  QTRY_COMPARE_WITH_TIMEOUT(answers.size(), std::size_t{50}, 5000);
  EXPECT_EQ(answers.front(), "0");
  EXPECT_EQ(answers.back(), "49");
  EXPECT_TRUE(answeredOnWindowThread);
}

TEST(TerminationSignalsTest, SignalsReachTheWindowThreadAndTheFormerHandlersComeBack) {
  testing::testApplication();
  struct sigaction before {};
  ::sigaction(SIGHUP, nullptr, &before);
  std::vector<int> received;
  {
    TerminationSignals watched([&](int signal) { received.push_back(signal); });
    ::raise(SIGHUP);
    ::raise(SIGTERM);
    EXPECT_TRUE(received.empty());  // nothing runs inside the handler
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), std::size_t{2}, 5000);
    EXPECT_EQ(received, (std::vector<int>{SIGHUP, SIGTERM}));
  }
  struct sigaction after {};
  ::sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace flow::ui
