// The GUI tests' own support: an action waiting for a dialog goes with the test that armed it.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QMouseEvent>
#include <QWidget>
#include <QTimer>
#include <memory>

#include "tests/ui/gui_test_support.h"

namespace flow::ui::testing {
namespace {

TEST(GuiTestSupport, AnActionStillWaitingWhenItsTestEndsNeverRunsLater) {
  testApplication();
  auto forgotten = std::make_shared<bool>(false);
  whenModal([forgotten](QWidget*) { *forgotten = true; });
  forgetPendingActions();  // what the end of every test does
  EXPECT_TRUE(pendingActions().children().isEmpty());

  // The next dialog: an action armed for it runs (so the dialog was seen), the forgotten one
  // does not.
  auto seen = std::make_shared<bool>(false);
  whenModal([seen](QWidget* widget) {
    *seen = true;
    static_cast<QMessageBox*>(widget)->reject();
  });
  QMessageBox box(QMessageBox::Information, QStringLiteral("流程设计器"), QStringLiteral("下一个测试"));
  QTimer::singleShot(5000, &box, &QMessageBox::reject);  // never waits for ever
  box.exec();
  EXPECT_TRUE(*seen);
  EXPECT_FALSE(*forgotten);
}

// A widget that counts the mouse presses, double clicks and releases it gets.
class ClickCounter : public QWidget {
 public:
  int presses = 0, doubleClicks = 0, releases = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// The designer's keys wait while a mouse button is down, so a test's double click must end
// with the button up, or the tests after it lose their keys.
TEST(GuiTestSupport, ADoubleClickIsAPersonsAndLeavesNoButtonDown) {
  testApplication();
  ClickCounter widget;
  widget.resize(100, 100);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  doubleClick(&widget, QPoint(50, 50));
  EXPECT_EQ(widget.presses, 1);
  EXPECT_EQ(widget.doubleClicks, 1);
  EXPECT_EQ(widget.releases, 2);
  EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
  EXPECT_FALSE(releaseHeldButtons(&widget)) << "nothing was left down";

  // A press whose test stopped before its release is released by the fixture's end.
  QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
  EXPECT_TRUE(releaseHeldButtons(&widget));
  EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
  EXPECT_EQ(widget.releases, 3);
}

}  // namespace
}  // namespace flow::ui::testing
