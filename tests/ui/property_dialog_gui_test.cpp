// "设置对象属性" on the real window, opened each way a person opens it (a double click, the text
// menu's 编辑文字, Shift+F2 on the selected block) and typed into with the keys a person
// presses, delivered to the dialog's window as the platform delivers them, and with an input
// method's commit strings sent where an input method sends them. What was typed must reach
// the drawing: the canvas's describe answers and the saved file.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "tests/ui/user_session.h"

namespace flow::ui {
namespace {

using testing::whenModal;
using testing::whenPopup;

// The dialog's field or button that holds the keyboard focus ("none" when nothing does).
QString focusedControl() {
  static const QStringList names{"mle_text", "sle_prg", "cb_ok", "cb_cancel", "tab_1"};
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (names.contains(w->objectName())) return w->objectName();
  return QApplication::focusWidget() ? QStringLiteral("?") : QStringLiteral("none");
}

// Keys as the platform delivers them: to the dialog's window, which hands them to its focus.
void pressKey(QWidget* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(dialog->windowHandle(), key, modifiers);
}
void typeKeys(QWidget* dialog, const char* letters) {
  for (const char* c = letters; *c; ++c) QTest::keyClick(dialog->windowHandle(), *c);
}

// What an input method does with Chinese: a preedit while the user spells, then the commit
// string, each sent to the object that has the focus.
void commitThroughInputMethod(const QString& preedit, const QString& commit) {
  QObject* focus = QGuiApplication::focusObject();
  flow::testing::require(focus != nullptr, "no focus object for the input method");
  QInputMethodEvent spelling(preedit, {});
  QCoreApplication::sendEvent(focus, &spelling);
  QInputMethodEvent committed;
  committed.setCommitString(commit);
  QCoreApplication::sendEvent(focus, &committed);
}

// Whether the focused control tells the input method it takes text.
bool focusTakesInputMethodText() {
  QObject* focus = QGuiApplication::focusObject();
  if (!focus) return false;
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QCoreApplication::sendEvent(focus, &query);
  return query.value(Qt::ImEnabled).toBool();
}

class PropertyDialogGui : public testing::KeyboardSession {
 protected:
  // An ellipse at 500,400 (500 x 300) and a text block at 1500,1400, nothing selected.
  void SetUp() override {
    KeyboardSession::SetUp();
    if (HasFatalFailure()) return;
    designer_->wf_create_oval_block(750, 550, 500, 300, "2");
    designer_->wf_create_text_block(1650, 1450, 300, 100, "2");
    clickCanvas(2000, 2400);
  }

  void doubleClick(int x, int y) {
    const QPoint at = pixelOf(x, y);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    settle();
  }

  // A right click at (x, y) and 编辑文字 picked from the text menu.
  void editTextFromMenu(int x, int y) {
    whenPopup([](QWidget* popup) {
      auto* menu = qobject_cast<QMenu*>(popup);
      if (!menu) return;
      for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("编辑文字")) menu->setActiveAction(action);
      QTest::keyClick(menu, menu->activeAction() ? Qt::Key_Return : Qt::Key_Escape);
    });
    const QPoint at = pixelOf(x, y);
    send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    settle();
  }

  // Every way a person opens the dialog on a block, each as a gesture on the real window.
  struct Way {
    const char* what;
    const char* edited;  // the text object the dialog edits
    std::function<void(PropertyDialogGui&)> open;
  };
  static std::vector<Way> ways() {
    auto selectThen = [](int x, int y, const char* keys) {
      return [x, y, keys](PropertyDialogGui& t) {
        t.clickCanvas(x, y);
        t.key(keys);
      };
    };
    return {
        {"double click on the ellipse", "oval_1_text",
         [](PropertyDialogGui& t) { t.doubleClick(750, 420); }},
        {"double click on the text block", "text_1",
         [](PropertyDialogGui& t) { t.doubleClick(1650, 1450); }},
        {"编辑文字 of the ellipse's menu", "oval_1_text",
         [](PropertyDialogGui& t) { t.editTextFromMenu(750, 550); }},
        {"Shift+F2 on the selected caption of the ellipse", "oval_1_text", selectThen(750, 550, "Shift+F2")},
        {"Shift+F2 on the selected text block", "text_1", selectThen(1650, 1450, "Shift+F2")},
        {"Shift+F2 on the ellipse selected outside its caption", "oval_1_text", selectThen(750, 420, "Shift+F2")},
    };
  }

  // Opens the dialog `way` and runs `act` on it while it is up; a dialog that never came up
  // stops the test, one that `act` left open is cancelled.
  void withDialog(const Way& way, std::function<void(QWidget*)> act) {
    bool shown = false;
    whenModal([&](QWidget* dialog) {
      shown = true;
      // Shown is not yet active: on a loaded machine the keyboard focus reaches the dialog's
      // window a moment later, and only then is it the dialog's own control that holds it.
      QTest::qWaitFor([dialog] { return dialog->isAncestorOf(QApplication::focusWidget()); }, 5000);
      act(dialog);
      if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
    });
    way.open(*this);
    flow::testing::require(shown, std::string("the dialog did not open by ") + way.what);
  }

  // The description typed is added to the one the block has; each case starts without one.
  void clearDescription(const std::string& name) {
    flow::testing::require(canvas_.Modify(name + ".tag=''").empty(), "no object " + name);
  }
  std::string text(const std::string& name) { return canvas_.Describe(name + ".text"); }
  std::string tag(const std::string& name) { return canvas_.Describe(name + ".tag"); }
};

TEST_F(PropertyDialogGui, EveryWayOfOpeningPutsTheSelectedNameUnderTheFirstKeyTyped) {
  int n = 0;
  for (const Way& way : ways()) {
    SCOPED_TRACE(way.what);
    const std::string before = text(way.edited);
    QString focused, selected;
    const std::string typed = "n" + std::to_string(++n);
    withDialog(way, [&](QWidget* dialog) {
      focused = focusedControl();
      selected = dialog->findChild<QLineEdit*>(QStringLiteral("mle_text"))->selectedText();
      typeKeys(dialog, typed.c_str());
      pressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(focused, QStringLiteral("mle_text"));
    EXPECT_EQ(selected.toStdString(), before);  // the whole name: the first key replaces it
    EXPECT_EQ(text(way.edited), typed);
  }
}

TEST_F(PropertyDialogGui, TabGoesFromTheNameToTheDescriptionToTheButtonsAndRound) {
  for (const Way& way : {ways()[0], ways()[3]}) {
    SCOPED_TRACE(way.what);
    QStringList reached;
    withDialog(way, [&](QWidget* dialog) {
      reached << focusedControl();
      for (int i = 0; i < 4; ++i) {
        pressKey(dialog, Qt::Key_Tab);
        reached << focusedControl();
      }
      pressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(reached,
              (QStringList{"mle_text", "sle_prg", "cb_ok", "cb_cancel", "mle_text"}));
  }
}

TEST_F(PropertyDialogGui, CtrlTabTypesATabInTheDescriptionAndCtrlEnterCommitsFromIt) {
  struct Case {
    const char* what;
    Qt::Key enter;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {{"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier},
                        {"Ctrl and the keypad's Enter", Qt::Key_Enter,
                         Qt::ControlModifier | Qt::KeypadModifier}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearDescription("oval_1_text");
    QString focusAfterCtrlTab;
    bool openAfterEnter = false;
    withDialog(ways()[0], [&](QWidget* dialog) {
      typeKeys(dialog, "step");
      pressKey(dialog, Qt::Key_Tab);
      typeKeys(dialog, "a");
      pressKey(dialog, Qt::Key_Tab, Qt::ControlModifier);
      focusAfterCtrlTab = focusedControl();
      typeKeys(dialog, "b");
      pressKey(dialog, Qt::Key_Return);  // a new line, not OK
      openAfterEnter = dialog->isVisible();
      typeKeys(dialog, "c");
      pressKey(dialog, c.enter, c.modifiers);
    });
    EXPECT_EQ(focusAfterCtrlTab, QStringLiteral("sle_prg"));
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(text("oval_1_text"), "step");
    EXPECT_EQ(tag("oval_1_text"), "a\tb\rc");  // the canvas keeps a line break as CR
  }
}

TEST_F(PropertyDialogGui, ChineseFromAnInputMethodGoesToTheFocusedFieldAndIntoTheSavedFile) {
  for (const Way& way : ways()) {
    SCOPED_TRACE(way.what);
    clearDescription(way.edited);
    bool nameTakesText = false, descriptionTakesText = false;
    QString nameField, descriptionField;
    withDialog(way, [&](QWidget* dialog) {
      nameTakesText = focusTakesInputMethodText();
      commitThroughInputMethod(QStringLiteral("shenpi"), QStringLiteral("审批"));
      nameField = dialog->findChild<QLineEdit*>(QStringLiteral("mle_text"))->text();
      pressKey(dialog, Qt::Key_Tab);
      descriptionTakesText = focusTakesInputMethodText();
      commitThroughInputMethod(QStringLiteral("shuoming"), QStringLiteral("经理签字"));
      descriptionField =
          dialog->findChild<QPlainTextEdit*>(QStringLiteral("sle_prg"))->toPlainText();
      pressKey(dialog, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(nameTakesText);
    EXPECT_TRUE(descriptionTakesText);
    EXPECT_EQ(nameField, QStringLiteral("审批"));  // the commit replaced the selected name
    EXPECT_EQ(descriptionField, QStringLiteral("经理签字"));
    EXPECT_EQ(text(way.edited), "审批");
    EXPECT_EQ(tag(way.edited), "经理签字");
  }

  // The drawing's file holds what was typed, as a fresh canvas reads it.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath(QStringLiteral("审批.PSR")).toStdString();
  ASSERT_EQ(canvas_.SaveAs(path), "");
  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(path), "");
  for (const char* name : {"oval_1_text", "text_1"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(reopened.Describe(std::string(name) + ".text"), "审批");
    EXPECT_EQ(reopened.Describe(std::string(name) + ".tag"), "经理签字");
  }
}

}  // namespace
}  // namespace flow::ui
