#pragma once
// The real main window on the offscreen platform: engine canvas, Qt window system, designer
// and window, shown and exposed before each test.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/ui/gui_test_support.h"
#include "ui/canvas_view.h"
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
    // A modified drawing would ask its close question when the window goes.
    designer_->ib_modified = false;
    window_.reset();
  }

  // ---- a person's hands on the window ----

  // Clicks the button captioned `caption` and runs what the click posted.
  void press(const char* caption) {
    QPushButton* found = nullptr;
    for (QPushButton* b : window_->buttons()) {
      if (b->text() == QString::fromUtf8(caption)) found = b;
    }
    ASSERT_NE(found, nullptr) << caption;
    QTest::mouseClick(found, Qt::LeftButton);
    settle();
  }

  // Runs what the click or release posted (handles, caption fitting, connector redraws).
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // The viewport pixel of a drawing point (no scrolling in these tests).
  static QPoint pixelOf(int x, int y) { return QPoint(x / kUnitsPerPixel, y / kUnitsPerPixel); }

  void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* target = window_->canvasView()->viewport();
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
  void clickCanvas(int x, int y) {
    const QPoint at = pixelOf(x, y);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    settle();
  }
  void dragCanvas(int x, int y, int to_x, int to_y) {
    const QPoint from = pixelOf(x, y), to = pixelOf(to_x, to_y);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    settle();
  }

  const engine::Object& object(const std::string& name) {
    const engine::Object* found = canvas_.Find(name);
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
  }
  bool exists(const std::string& name) const { return canvas_.Find(name) != nullptr; }

  engine::Canvas canvas_;
  QtWindowSystem ws_;
  std::unique_ptr<w_flow_design> designer_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace flow::ui::testing
