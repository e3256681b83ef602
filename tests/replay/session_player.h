#pragma once
// Plays a recorded session on the real main window the way a person works: buttons pressed by
// their caption, clicks and drags on the canvas view at drawing points, keys on the window,
// and the answers to the popups and dialogs the actions open. Only widgets are touched, never
// the designer behind them, so a session means the same whatever the designer is made of.

#include <QPoint>
#include <QString>
#include <chrono>
#include <vector>

#include "tests/replay/dialog_answers.h"
#include "tests/replay/session_steps.h"

namespace flow::ui {
class MainWindow;
}

namespace flow::replay {

class SessionPlayer {
 public:
  // File dialogs are answered with names in `folder`. A popup or dialog that no answer of
  // the session is waiting for is closed after `patience`, and fails the test: the answers
  // act within a few tenths of a second, a file dialog's own question takes it 3 s to give up.
  SessionPlayer(flow::ui::MainWindow& window, const QString& folder,
                std::chrono::milliseconds patience = std::chrono::seconds(10));

  // Plays every step. A step that fails (a button that is not there, a point out of view, a
  // dialog that does not come up) fails the test and stops it there.
  void play(const std::vector<Step>& steps);

 private:
  void act(const Step& step);
  void pressButton(const std::string& caption);
  void pressKeys(const std::string& sequence);
  void sendMouse(int type, QPoint pixel, int button, int held);
  // The viewport pixel over a drawing point at the view's present scale and scroll position.
  QPoint pixelOf(Point point) const;
  // Runs what the action posted (handles, caption fitting, connector redraws, the events of
  // the buttons that post theirs) until nothing is left.
  static void settle();

  flow::ui::MainWindow& window_;
  DialogAnswers answers_;
};

}  // namespace flow::replay
