#pragma once
// The real main window for a session, in a folder of the session's own: the designer works
// there (a picture chosen there is kept as ./name), its file dialogs are answered with names
// there, and the folder goes when the test ends (a failing test keeps it and says where).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <iostream>
#include <optional>

#include "tests/ui/gui_test_support.h"
#include "tests/ui/window_fixture.h"

namespace flow::replay {

class SessionWindow : public flow::ui::testing::WindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    path_ = QDir(folder_.path()).canonicalPath();
    inFolder_.emplace(path_);
    WindowTest::SetUp();
    if (HasFatalFailure()) return;
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  void TearDown() override {
    WindowTest::TearDown();
    inFolder_.reset();
    if (HasFailure()) {
      folder_.setAutoRemove(false);
      std::cout << "the session's folder is kept: " << path_.toStdString() << "\n";
    }
  }

  QTemporaryDir folder_{QDir::temp().filePath(QStringLiteral("flow_replay-XXXXXX"))};
  QString path_;  // the folder without links, as the designer sees its working folder

 private:
  std::optional<flow::ui::testing::InFolder> inFolder_;
};

}  // namespace flow::replay
