#pragma once
// Shared pieces of the GUI tests: one QApplication for the test program, and a way to act on
// a modal dialog or popup once it is up (modal loops only return when the dialog closes).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QSettings>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/translations.h"
#include "ui/window_fonts.h"

namespace flow::ui::testing {

// Where QSettings keeps every settings file of the program from now on.
inline void keepSettingsIn(const QString& folder) {
  for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, folder);
}

// The tests' settings (recent files, the file dialogs' own history) live in a folder of their
// own, so that no test reads or changes the user's settings.
inline const QString& testSettingsFolder() {
  static QTemporaryDir folder;
  static const QString path = folder.path();
  return path;
}
inline void keepSettingsAway() { keepSettingsIn(testSettingsFolder()); }

// What whenShown is still waiting for. The actions hold the test's locals: a test that ends
// before its dialog came up must take them along, or they would run in the next test of the
// program, on locals long gone, as soon as that test shows a dialog.
inline QObject& pendingActions() {
  static QObject* owner = new QObject;
  return *owner;
}
inline void forgetPendingActions() {
  for (QObject* waiting : pendingActions().children()) delete waiting;
}
class ForgetPendingActionsAtTheEnd : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { forgetPendingActions(); }
};

inline QApplication& testApplication() {
  static const bool settingsMoved = (keepSettingsAway(), true);
  (void)settingsMoved;
  static const bool forgetting = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetPendingActionsAtTheEnd);
    return true;
  }();
  (void)forgetting;
  static int argc = 1;
  static char name[] = "test_ui";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* created = new QApplication(argc, argv);
    // The dialogs under test speak Chinese, as the designer's do, in Chinese glyphs and formats.
    installChineseTranslations(*created);
    useChineseFormats();
    useSimplifiedChineseInTheWindow();
    return created;
  }();
  return *app;
}

// Polls until `find` answers a widget (a modal dialog, a popup), then runs `act` on it once.
// The poll stops after about five seconds so a dialog that never appears fails the test
// instead of hanging it (the caller sees `act` never ran), and at the end of the test at the
// latest.
inline void whenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
  auto* timer = new QTimer(&pendingActions());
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

// A person's double click at `at`: press, release, the second press (which is the double
// click) and its release. QTest's own double click sends the second press alone and leaves the
// button down, and the designer takes keys pressed while a button is down for keys pressed
// mid-drag, which wait for the release: every later test of the program would lose its keys.
inline void doubleClick(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// Releases, on `widget`, every mouse button that the program still takes for held down (a
// test that stopped between a press and its release); answers whether there was one.
inline bool releaseHeldButtons(QWidget* widget) {
  const Qt::MouseButtons held = QGuiApplication::mouseButtons();
  if (!widget) return held != Qt::NoButton;
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (held & button) QTest::mouseRelease(widget, button);
  return held != Qt::NoButton;
}

// Gives `window` the keyboard as a person's click on it does, and answers whether it has it:
// the window is the active one and the platform has moved the focus into it. A window that is
// merely active may still see its first key go elsewhere, and its shortcuts answer only once
// the focus is there.
inline bool giveKeyboardTo(QWidget* window) {
  window->activateWindow();
  return QTest::qWaitFor([window] {
    return QApplication::activeWindow() == window &&
           QGuiApplication::focusWindow() == window->windowHandle();
  });
}

// Types `text` the way an input method delivers Chinese: as one committed string.
inline void typeText(QWidget* widget, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(widget, &event);
}

// The visible top-level widget of type T, if any (a progress dialog, which is no active modal
// widget while its work has the window thread).
template <class T>
QWidget* shownWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<T*>(widget) && widget->isVisible()) return widget;
  return nullptr;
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
  QStringList filters;  // the name filters it offered, in order
};

// Types `name` into the file dialog `widget` and confirms it; `seen` (if given) gets what the
// dialog showed before the name was typed. Another modal window fails the test and is closed,
// so that the test does not wait on it for ever.
inline void typeIntoFileDialog(QWidget* widget, const QString& name, FileDialogSeen* seen = nullptr) {
  auto* dialog = qobject_cast<QFileDialog*>(widget);
  if (!dialog) {
    ADD_FAILURE() << "a file dialog was expected, not " << widget->metaObject()->className();
    widget->close();
    return;
  }
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (seen) {
    *seen = {dialog->windowTitle(), dialog->directory().absolutePath(), edit->text(),
             dialog->nameFilters()};
  }
  // An offered file that exists is selected in the list once the folder has been read (on a
  // thread of the dialog's), and a selection overrules the typed name. A person's typing
  // takes it away; so does this.
  auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (list && !edit->text().isEmpty() && dialog->directory().exists(edit->text())) {
    // Without a selection after the wait there is nothing to take away.
    if (QTest::qWaitFor([list] { return list->selectionModel()->hasSelection(); }, 2000))
      list->clearSelection();
  }
  // A full path is typed as a person would: the name, in its folder.
  const QFileInfo typed(name);
  if (typed.isAbsolute()) dialog->setDirectory(typed.absolutePath());
  edit->setText(typed.isAbsolute() ? typed.fileName() : name);
  // A question the dialog asks on its own (replace a file? file not found?) would wait for
  // ever: after a while it is answered No and the dialog cancelled, and the test sees that.
  QTimer::singleShot(3000, dialog, [dialog] {
    for (QMessageBox* box : dialog->findChildren<QMessageBox*>())
      if (box->isVisible()) box->reject();
    QTimer::singleShot(0, dialog, &QDialog::reject);
  });
  QMetaObject::invokeMethod(dialog, "accept");
}

// The same, once the file dialog is up.
inline void answerFileDialog(const QString& name, FileDialogSeen* seen = nullptr) {
  whenModal([name, seen](QWidget* widget) { typeIntoFileDialog(widget, name, seen); });
}

// Answers the message box that comes up with the button `answer`; `asked` (if given) gets its
// text.
inline void answerMessageBox(QMessageBox::StandardButton answer, QString* asked = nullptr) {
  whenModal([answer, asked](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (!box) return;
    if (asked) *asked = box->text();
    QTest::mouseClick(box->button(answer), Qt::LeftButton);
  });
}

// What a message box showed when it came up.
struct MessageBoxSeen {
  QString text;
  QStringList buttons;  // their texts, in the order shown
};

// Clicks the button whose text is `button` on the next message box that comes up (not on
// another modal window, such as a file dialog before it); `seen` (if given) gets what it
// showed. A box without that button fails the test and is closed.
inline void clickMessageBoxButton(const QString& button, MessageBoxSeen* seen = nullptr) {
  whenShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
            [button, seen](QWidget* widget) {
              auto* box = static_cast<QMessageBox*>(widget);
              MessageBoxSeen shown{box->text(), {}};
              QAbstractButton* wanted = nullptr;
              for (QAbstractButton* b : box->buttons()) {
                shown.buttons << b->text();
                if (b->text() == button) wanted = b;
              }
              if (seen) *seen = shown;
              if (!wanted) {
                ADD_FAILURE() << "no button " << button.toStdString() << " on "
                              << box->text().toStdString();
                box->reject();
                return;
              }
              QTest::mouseClick(wanted, Qt::LeftButton);
            });
}

// Makes `folder` the current directory for as long as it lives.
class InFolder {
 public:
  explicit InFolder(const QString& folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
  ~InFolder() { QDir::setCurrent(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  QString previous_;
};

}  // namespace flow::ui::testing
