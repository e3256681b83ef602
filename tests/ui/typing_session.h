#pragma once
// The real window typed on as a person types: keys delivered to the window's QWindow as the
// platform delivers them (through the shortcuts to the focused control), and what an input
// method sends to the focused object; with readers of what the canvas view shows of the
// editor.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QTest>
#include <cmath>
#include <optional>
#include <string>

#include "tests/ui/user_session.h"

namespace flow::ui::testing {

class TypingSession : public KeyboardSession {
 protected:
  // An ellipse at 500,400 (500 x 300, its caption 583,450 334 x 200) and a text block at
  // 1500,1400 (300 x 100), nothing selected.
  void SetUp() override {
    KeyboardSession::SetUp();
    if (HasFatalFailure()) return;
    designer_->wf_create_oval_block(750, 550, 500, 300, "2");
    designer_->wf_create_text_block(1650, 1450, 300, 100, "2");
    clickAt(2000, 2400);
    designer_->wf_set_modified(false);
  }

  QWindow* windowHandle() const { return window_->windowHandle(); }
  void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(windowHandle(), key, modifiers);
    settle();
  }
  // Printable ASCII keys, one by one.
  void typeKeys(const char* letters) {
    for (const char* c = letters; *c; ++c) QTest::keyClick(windowHandle(), *c);
    settle();
  }

  // What an input method sends: to the object that has the focus, as the platform's does.
  static QObject* focus() {
    QObject* object = QGuiApplication::focusObject();
    flow::testing::require(object != nullptr, "no focus object for the input method");
    return object;
  }
  static void preedit(const QString& text) {
    QInputMethodEvent spelling(text, {});
    QCoreApplication::sendEvent(focus(), &spelling);
  }
  static void commit(const QString& text) {
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QCoreApplication::sendEvent(focus(), &committed);
  }
  // What the focused object answers an input method.
  static QVariant asked(Qt::InputMethodQuery query) {
    QInputMethodQueryEvent event(query);
    QCoreApplication::sendEvent(focus(), &event);
    return event.value(query);
  }

  // The viewport pixel over a drawing point at the view's scale and scroll position.
  QPoint viewPixel(double x, double y) const {
    const float zoom = window_->canvasView()->zoom();
    return QPoint(static_cast<int>(std::floor((x - canvas_.HorizontalScrollPosition()) * zoom / kUnitsPerPixel)),
                  static_cast<int>(std::floor((y - canvas_.VerticalScrollPosition()) * zoom / kUnitsPerPixel)));
  }
  QRect viewPixels(const engine::Box& box) const {
    return QRect(viewPixel(static_cast<double>(box.left), static_cast<double>(box.top)),
                 viewPixel(static_cast<double>(box.right), static_cast<double>(box.bottom)));
  }
  // A click at a drawing point at the view's scale, delivered to the window as the platform
  // delivers it (the canvas view takes the keyboard focus from it, as from a person's click).
  void clickAt(double x, double y) {
    QTest::mouseClick(windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint(x, y));
    settle();
  }
  QPoint windowPoint(double x, double y) const {
    return viewport()->mapTo(window_.get(), viewPixel(x, y));
  }

  bool typing() const { return window_->canvasView()->typing(); }
  const InPlaceEditor& editor() const {
    const InPlaceEditor* shown = window_->canvasView()->editor();
    flow::testing::require(shown != nullptr, "nothing is being typed");
    return *shown;
  }
  std::string caption(const std::string& name) { return object(name).text; }
  QWidget* viewport() const { return window_->canvasView()->viewport(); }

  // The cursor's rectangle the focused object answers, in the viewport's pixels.
  QRect answeredCursor() const {
    const QRectF box = asked(Qt::ImCursorRectangle).toRectF();
    const QPoint offset = viewport()->mapFrom(window_->canvasView(), QPoint(0, 0));
    return box.translated(offset).toAlignedRect();
  }
};

// The cursor as the viewport shows it inside `area` (viewport pixels): the rightmost column
// with dark pixels, and the rows it darkens there; none when nothing in `area` is dark.
inline std::optional<QRect> paintedCursor(const QImage& shown, const QRect& area) {
  auto dark = [](const QColor& c) { return c.lightness() < 30; };
  for (int x = area.right(); x >= area.left(); --x) {
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      if (!shown.rect().contains(x, y) || !dark(shown.pixelColor(x, y))) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    if (top >= 0) return QRect(x, top, 1, bottom - top + 1);
  }
  return std::nullopt;
}

}  // namespace flow::ui::testing
