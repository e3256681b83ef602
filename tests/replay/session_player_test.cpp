// The player fails a session where a person would see something go wrong, and never waits
// for ever: an answer whose dialog does not come up, a dialog nobody answers, a menu item that
// is not there, a point that is not on the screen.

#include "tests/replay/session_player.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/replay/session_window.h"
#include "tests/support/stop_test.h"

namespace flow::replay {
namespace {

using namespace std::chrono_literals;

class SessionPlayerTest : public SessionWindow {
 protected:
  // Plays `steps` and answers why the session stopped ("" when it did not).
  std::string playUntilStopped(const std::vector<Step>& steps) {
    try {
      SessionPlayer(*window_, path_, 300ms).play(steps);
    } catch (const flow::testing::TestStopped& stopped) {
      return stopped.what();
    }
    return {};
  }
};

TEST_F(SessionPlayerTest, AnAnswerWhoseDialogNeverComesUpFailsItsStep) {
  // Arming a tool opens no dialog.
  EXPECT_NONFATAL_FAILURE(playUntilStopped({press("新建任务"), fileName("a.PSR")}),
                          "nothing came up for the file dialog: a.PSR");
}

TEST_F(SessionPlayerTest, ADialogNobodyAnswersIsClosedAndFailsTheStep) {
  // The double click opens the property dialog, for which the session has no answer.
  EXPECT_NONFATAL_FAILURE(
      playUntilStopped({press("新建任务"), click(350, 250), doubleClick(350, 250)}),
      "stayed up with no answer for it and was closed");
}

TEST_F(SessionPlayerTest, AMenuItemThatIsNotThereFailsAndShowsWhatTheMenuHolds) {
  // An ellipse's text menu has no border items.
  EXPECT_NONFATAL_FAILURE(
      playUntilStopped(
          {press("新建任务"), click(350, 250), rightClick(140, 250), menuItem("边框形式/方框")}),
      "the menu shows no item 边框形式 that can be chosen; it shows: 编辑文字, 字体设定");
}

TEST_F(SessionPlayerTest, AStepThatCannotBeDoneStopsTheSessionAndNamesTheStep) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* told;
  };
  const std::vector<Case> cases = {
      {"a point beyond the screen",
       {press("新建任务"), click(350, 250), click(9000, 250)},
       "step 3 (click at (9000, 250)): the drawing point (9000, 250) is not in view at 100 %"},
      {"a button the window does not have", {press("新建菱形")}, "step 1 (press 新建菱形)"},
      {"an answer with no action before it", {fileName("a.PSR")}, "answers no action"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string told = playUntilStopped(c.steps);
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
  }
}

}  // namespace
}  // namespace flow::replay
