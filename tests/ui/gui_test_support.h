#pragma once
// Shared pieces of the GUI tests: one QApplication for the test program, and a way to act on
// a modal dialog or popup once it is up (modal loops only return when the dialog closes).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace flow::ui::testing {

inline QApplication& testApplication() {
  static int argc = 1;
  static char name[] = "test_ui";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Polls until `find` answers a widget (a modal dialog, a popup), then runs `act` on it once.
// The poll stops after about five seconds so a dialog that never appears fails the test
// instead of hanging it (the caller sees `act` never ran).
inline void whenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
  auto* timer = new QTimer(qApp);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, find, act] {
    if (QWidget* widget = find()) {
      timer->stop();
      timer->deleteLater();
      act(widget);
    } else if (++*tries > 500) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
}

// Types `text` the way an input method delivers Chinese: as one committed string.
inline void typeText(QWidget* widget, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(widget, &event);
}

inline void whenModal(std::function<void(QWidget*)> act) {
  whenShown([] { return QApplication::activeModalWidget(); }, std::move(act));
}

inline void whenPopup(std::function<void(QWidget*)> act) {
  whenShown([] { return QApplication::activePopupWidget(); }, std::move(act));
}

// What a file dialog showed when it came up.
struct FileDialogSeen {
  QString title;
  QString directory;  // the folder it started in
  QString prefilled;  // the file name it offered
};

// Types `name` into the file dialog once it is up and confirms it; `seen` (if given) gets what
// the dialog showed before the name was typed. Another modal window fails the test and is
// closed, so that the test does not wait on it for ever.
inline void answerFileDialog(const QString& name, FileDialogSeen* seen = nullptr) {
  whenModal([name, seen](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (!dialog) {
      ADD_FAILURE() << "a file dialog was expected, not " << widget->metaObject()->className();
      widget->close();
      return;
    }
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (seen) *seen = {dialog->windowTitle(), dialog->directory().absolutePath(), edit->text()};
    edit->setText(name);
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

}  // namespace flow::ui::testing
