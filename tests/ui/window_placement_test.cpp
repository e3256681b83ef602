// Where the window opens: the first start fills 80 % of the screen, every later start comes
// back where and as the user left the window (maximised too). Two starts are two designers
// with their windows, one after the other, with settings of the test's own.

#include <gtest/gtest.h>

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/ui/gui_test_support.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"
#include "ui/window_placement.h"

namespace flow::ui {
namespace {

TEST(FirstPlacement, FillsFourFifthsOfTheScreenInItsMiddleButNeverLessThanTheWindow) {
  const QMargins frame(0, 30, 0, 0);
  const QSize least(720, 745);
  struct Case {
    const char* label;
    QRect available, placed;
  };
  const Case cases[] = {
      {"a large screen", {0, 0, 1600, 1000}, {160, 100, 1280, 770}},
      {"below a top panel", {0, 40, 1920, 1040}, {192, 144, 1536, 802}},
      {"a second screen", {1920, 0, 1280, 1024}, {2048, 102, 1024, 789}},
      {"80 % is too low for the column", {0, 0, 1024, 768}, {102, 0, 819, 738}},
      {"a screen smaller than the window", {0, 0, 640, 480}, {0, 0, 640, 450}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const QRect placed = firstPlacement(least, frame, c.available);
    EXPECT_EQ(placed, c.placed);
    EXPECT_TRUE(c.available.contains(QRect(placed.topLeft(), placed.size().grownBy(frame))));
  }
}

// One start of the designer: an engine, a designer and its window, placed as main places it.
struct Start {
  engine::Canvas canvas;
  QtWindowSystem ws;
  std::unique_ptr<w_flow_design> designer;
  std::unique_ptr<MainWindow> window;
  QSize designed;  // the window's own size, before it was placed

  Start() {
    canvas.SetDataObject("d_flow_design_draw");
    designer = std::make_unique<w_flow_design>(canvas, ws);
    window = std::make_unique<MainWindow>(*designer, ws);
    designed = window->size();
    placeWindow(*window);
    window->show();
  }
  // The user closes the window (nothing to save).
  void close() {
    window->close();
    EXPECT_FALSE(window->isVisible());
  }
};

class WindowPlacement : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::testApplication(); }
  void SetUp() override { testing::keepSettingsIn(settings_.path()); }
  void TearDown() override { testing::keepSettingsAway(); }

  QTemporaryDir settings_;  // this test's settings, none at first
};

TEST_F(WindowPlacement, ComesBackWhereTheUserLeftItAcrossTwoStarts) {
  QRect left;
  {
    Start first;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.window.get()));
    // 80 % of the screen, or the window's own size where that is more, in the middle.
    const QRect screen = first.window->screen()->availableGeometry();
    const QRect frame = first.window->frameGeometry();
    const int frameWidth = frame.width() - first.window->width();
    EXPECT_NEAR(frame.width(),
                std::max<double>(screen.width() * 0.8, first.designed.width() + frameWidth), 2);
    EXPECT_GE(first.window->height(), first.designed.height());
    EXPECT_NEAR(frame.center().x(), screen.center().x(), 2);
    EXPECT_TRUE(screen.contains(frame));
    first.window->setGeometry(70, 90, 900, 760);
    QCoreApplication::processEvents();
    left = first.window->geometry();
    first.close();
  }
  Start second;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(second.window.get()));
  EXPECT_EQ(second.window->geometry(), left);
  EXPECT_FALSE(second.window->isMaximized());
}

TEST_F(WindowPlacement, AMaximisedWindowOpensMaximisedAndKeepsItsNormalPlace) {
  QRect normal;
  {
    Start first;
    first.window->setGeometry(50, 60, 800, 770);
    normal = first.window->geometry();
    first.window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.window->isMaximized(); }));
    first.close();
  }
  Start second;
  EXPECT_TRUE(second.window->isMaximized());
  second.window->showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !second.window->isMaximized(); }));
  EXPECT_EQ(second.window->geometry(), normal);
}

}  // namespace
}  // namespace flow::ui
