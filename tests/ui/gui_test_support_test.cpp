// The GUI tests' own support: an action waiting for a dialog goes with the test that armed it.
#include <gtest/gtest.h>

#include <QMessageBox>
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

}  // namespace
}  // namespace flow::ui::testing
