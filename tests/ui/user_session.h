#pragma once
// The real main window driven as a person drives it: buttons pressed by their caption, clicks
// and drags on the canvas view at drawing points (window units, scrolling taken into
// account), and what the posted follow-ups do once the event loop has run.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QtMath>
#include <ostream>
#include <string>

#include "core/object_kinds.h"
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

  // The viewport as it is painted now.
  QImage shown() const { return window_->canvasView()->viewport()->grab().toImage(); }
  // The viewport pixels over a drawing box (window units), at the current scroll position.
  QRect pixelsOf(const engine::Box& box) const {
    const QPoint topLeft = pixelOf(static_cast<int>(box.left), static_cast<int>(box.top));
    const QPoint bottomRight = pixelOf(static_cast<int>(box.right), static_cast<int>(box.bottom));
    return QRect(topLeft, bottomRight);
  }
  // How many pixels of `area` the view paints in the highlight's red.
  int redPixels(const QRect& area) const {
    const QImage image = shown();
    const qreal ratio = image.devicePixelRatio();
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        const QPoint device(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
        if (!image.rect().contains(device)) continue;
        const QColor c = image.pixelColor(device);
        if (c.red() > 160 && c.green() < 90 && c.blue() < 90) ++red;
      }
    return red;
  }
  // Whether the view shows the object (a caption, a text block, a segment) in red.
  bool showsRed(const std::string& name) {
    return redPixels(pixelsOf(engine::FootprintOf(object(name)).Widened(kUnitsPerPixel))) > 0;
  }
  // Whether the view shows anything in red.
  bool showsAnyRed() const {
    const QImage image = shown();
    return redPixels(QRect(QPoint(0, 0), image.deviceIndependentSize().toSize())) > 0;
  }
  // Whether the view paints the four handles, black, around the drawing box `framed`.
  bool showsHandlesAround(const engine::Box& framed) const {
    const QImage image = shown();
    const qreal ratio = image.devicePixelRatio();
    for (const engine::Box& square : handle_boxes(framed)) {
      const QPoint middle = pixelOf(static_cast<int>(square.left + 6), static_cast<int>(square.top + 6));
      const QPoint device(static_cast<int>(middle.x() * ratio), static_cast<int>(middle.y() * ratio));
      if (!image.rect().contains(device) || image.pixelColor(device).lightness() > 40) return false;
    }
    return true;
  }

  // The viewport pixels that every drawn object (not the background) covers at the view's
  // present scale and scroll position; `outside` names an object that lies past the viewport.
  QRect drawnPixels(std::string* outside = nullptr) const {
    const qreal perUnit = window_->canvasView()->zoom() / kUnitsPerPixel;
    const QRect shown = window_->canvasView()->viewport()->rect();
    QRect drawn;
    for (const engine::Object* o : canvas_.CreationOrder()) {
      if (o->type == engine::ObjectType::Column || kinds::is_background(o->name)) continue;
      const engine::Box box = engine::FootprintOf(*o);
      const QRect pixels(QPoint(qFloor((box.left - canvas_.HorizontalScrollPosition()) * perUnit),
                                qFloor((box.top - canvas_.VerticalScrollPosition()) * perUnit)),
                         QPoint(qCeil((box.right - canvas_.HorizontalScrollPosition()) * perUnit),
                                qCeil((box.bottom - canvas_.VerticalScrollPosition()) * perUnit)));
      if (outside && outside->empty() && !shown.contains(pixels)) *outside = o->name;
      drawn |= pixels;
    }
    return drawn;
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
    ASSERT_TRUE(giveKeyboardTo(window_.get())) << "the main window never took the keyboard";
  }

  // Presses `keys` (portable text, such as "Ctrl+Shift+S") on the window, as a person does.
  void key(const char* keys) {
    // A modal dialog that just closed may leave no window active; a person's next key goes to
    // the main window again.
    flow::testing::require(giveKeyboardTo(window_.get()),
                           std::string("the main window never took the keyboard for ") + keys);
    QTest::keySequence(window_.get(), QKeySequence(QString::fromUtf8(keys)));
    settle();
  }
};

}  // namespace flow::ui::testing
