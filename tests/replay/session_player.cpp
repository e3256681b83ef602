#include "tests/replay/session_player.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "tests/support/stop_test.h"
#include "ui/canvas_view.h"
#include "ui/main_window.h"
#include "render/window_units.h"

namespace flow::replay {

using flow::testing::require;
using flow::testing::stop_test;

SessionPlayer::SessionPlayer(flow::ui::MainWindow& window, const QString& folder,
                             std::chrono::milliseconds patience)
    : window_(window), answers_(folder, patience) {}

void SessionPlayer::play(const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& action = steps[i];
    const std::string where = "step " + std::to_string(i + 1) + " (" + describe(action) + ")";
    require(!isAnswer(action), where + " answers no action");
    std::vector<const Step*> answers;
    while (i + 1 < steps.size() && isAnswer(steps[i + 1])) answers.push_back(&steps[++i]);

    SCOPED_TRACE(where);
    answers_.expect(answers);
    try {
      act(action);
    } catch (const flow::testing::TestStopped& stopped) {
      answers_.withdraw();
      stop_test(where + ": " + stopped.what());
    }
    settle();
    if (const Step* missing = answers_.firstNotGiven()) {
      answers_.withdraw();
      ADD_FAILURE() << "nothing came up for " << describe(*missing);
    }
    // What follows a failed step would only fail for its sake.
    if (::testing::Test::HasFailure()) stop_test("the session stops at " + where);
  }
}

void SessionPlayer::act(const Step& step) {
  constexpr int press = QEvent::MouseButtonPress, release = QEvent::MouseButtonRelease;
  constexpr int left = Qt::LeftButton, right = Qt::RightButton, none = Qt::NoButton;
  switch (step.what) {
    case Do::Press: return pressButton(step.text);
    case Do::Keys: return pressKeys(step.text);
    case Do::Click: {
      const QPoint at = pixelOf(step.at);
      sendMouse(press, at, left, left);
      sendMouse(release, at, left, none);
      return;
    }
    case Do::DoubleClick: {
      const QPoint at = pixelOf(step.at);
      sendMouse(press, at, left, left);
      sendMouse(release, at, left, none);
      sendMouse(QEvent::MouseButtonDblClick, at, left, left);
      sendMouse(release, at, left, none);
      return;
    }
    case Do::RightClick: {
      const QPoint at = pixelOf(step.at);
      sendMouse(press, at, right, right);
      sendMouse(release, at, right, none);
      return;
    }
    case Do::Drag: {
      const QPoint from = pixelOf(step.at), to = pixelOf(step.to);
      sendMouse(press, from, left, left);
      sendMouse(QEvent::MouseMove, (from + to) / 2, none, left);
      sendMouse(QEvent::MouseMove, to, none, left);
      sendMouse(release, to, left, none);
      return;
    }
    default: stop_test(describe(step) + " is no action");
  }
}

void SessionPlayer::pressButton(const std::string& caption) {
  QPushButton* found = nullptr;
  for (QPushButton* button : window_.buttons())
    if (button->text() == QString::fromStdString(caption)) found = button;
  require(found != nullptr, "the window has no button " + caption);
  require(found->isEnabled(), "the button " + caption + " cannot be pressed now");
  QTest::mouseClick(found, Qt::LeftButton);
}

void SessionPlayer::pressKeys(const std::string& sequence) {
  // A dialog that just closed may leave no window active; a person's next key goes to the
  // main window again.
  // Another window of the program (the flow-data grid) may have the keyboard; the shortcuts
  // answer once the platform has moved the focus, not when the window is merely active.
  window_.activateWindow();
  const bool focused = QTest::qWaitFor([this] {
    return QApplication::activeWindow() == &window_ &&
           QGuiApplication::focusWindow() == window_.windowHandle();
  });
  require(focused, "the main window never took the keyboard for " + sequence);
  const QKeySequence keys(QString::fromStdString(sequence));
  require(!keys.isEmpty(), "no key sequence: " + sequence);
  QTest::keySequence(&window_, keys);
}

void SessionPlayer::sendMouse(int type, QPoint pixel, int button, int held) {
  QWidget* target = window_.canvasView()->viewport();
  QMouseEvent event(QEvent::Type(type), QPointF(pixel), QPointF(target->mapToGlobal(pixel)),
                    Qt::MouseButton(button), Qt::MouseButtons(held), Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

QPoint SessionPlayer::pixelOf(Point point) const {
  flow::ui::CanvasView* view = window_.canvasView();
  const engine::Canvas& canvas = view->canvas();
  // Drawing units to pixels: the scroll position is the drawing point at the viewport's corner.
  const double pixelsPerUnit = double(view->zoom()) / flow::ui::kUnitsPerPixel;
  const QPoint pixel(int(std::trunc((point.x - canvas.HorizontalScrollPosition()) * pixelsPerUnit)),
                     int(std::trunc((point.y - canvas.VerticalScrollPosition()) * pixelsPerUnit)));
  require(view->viewport()->rect().contains(pixel),
          "the drawing point (" + std::to_string(point.x) + ", " + std::to_string(point.y) +
              ") is not in view at " + std::to_string(int(std::lround(view->zoom() * 100))) +
              " % scrolled to (" + std::to_string(canvas.HorizontalScrollPosition()) + ", " +
              std::to_string(canvas.VerticalScrollPosition()) + ")");
  return pixel;
}

void SessionPlayer::settle() {
  // A posted event may post more (a release posts the follow-ups, which redraw connectors);
  // a few rounds run them all.
  for (int round = 0; round < 5; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

}  // namespace flow::replay
