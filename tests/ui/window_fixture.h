#pragma once
// The real main window on the offscreen platform: engine canvas, Qt window system, designer
// and window, shown and exposed before each test.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/ui/gui_test_support.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"

namespace flow::ui::testing {

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testApplication(); }

  void SetUp() override {
    canvas_.SetDataObject("d_flow_design_draw");
    designer_ = std::make_unique<w_flow_design>(canvas_, ws_);
    window_ = std::make_unique<MainWindow>(*designer_, ws_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  void TearDown() override {
    // A button left down would make the next test's keys wait for a release that never comes.
    if (releaseHeldButtons(window_.get()))
      ADD_FAILURE() << "the test left a mouse button held down (a press without its release)";
    // A modified drawing would ask its close question when the window goes.
    designer_->wf_set_modified(false);
    window_.reset();
  }

  engine::Canvas canvas_;
  QtWindowSystem ws_;
  std::unique_ptr<w_flow_design> designer_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace flow::ui::testing
