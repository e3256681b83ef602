#pragma once
// The real main window driven as a person drives it: buttons pressed by their caption, clicks
// and drags on the canvas view at drawing points (window units, scrolling taken into
// account), and what the posted follow-ups do once the event loop has run.

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <ostream>
#include <string>

#include "tests/support/stop_test.h"
#include "tests/ui/window_fixture.h"
#include "ui/canvas_view.h"

// Readable failure messages for boxes and points (found by the test framework beside them).
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }

namespace flow::ui::testing {

class UserSession : public WindowTest {
 protected:
  // A missing button or object stops the test.
  void press(const char* caption) {
    QPushButton* found = nullptr;
    for (QPushButton* b : window_->buttons()) {
      if (b->text() == QString::fromUtf8(caption)) found = b;
    }
    flow::testing::require(found != nullptr, std::string("no button ") + caption);
    QTest::mouseClick(found, Qt::LeftButton);
    settle();
  }

  // Runs what the click or release posted (handles, caption fitting, connector redraws).
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // The viewport pixel over a drawing point, at the current scroll position.
  QPoint pixelOf(int x, int y) const {
    return QPoint((x - canvas_.HorizontalScrollPosition()) / kUnitsPerPixel,
                  (y - canvas_.VerticalScrollPosition()) / kUnitsPerPixel);
  }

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
    flow::testing::require(found != nullptr, "no object " + name);
    return *found;
  }
  bool exists(const std::string& name) const { return canvas_.Find(name) != nullptr; }
};

// The same, with the window active for the keyboard.
class KeyboardSession : public UserSession {
 protected:
  void SetUp() override {
    UserSession::SetUp();
    if (HasFatalFailure()) return;
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  // Presses `keys` (portable text, such as "Ctrl+Shift+S") on the window, as a person does.
  void key(const char* keys) {
    // A modal dialog that just closed may leave no window active; a person's next key goes to
    // the main window again.
    window_->activateWindow();
    flow::testing::require(QTest::qWaitForWindowActive(window_.get()),
                           std::string("the main window never became active for ") + keys);
    QTest::keySequence(window_.get(), QKeySequence(QString::fromUtf8(keys)));
    settle();
  }
};

}  // namespace flow::ui::testing
