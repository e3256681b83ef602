#include "tests/replay/dialog_answers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "tests/ui/gui_test_support.h"

namespace flow::replay {

struct AnswerRound {
  std::vector<const Step*> answers;
  std::size_t next = 0;
  bool live = true;
};

namespace {

constexpr std::chrono::milliseconds kWatchTick{100};

QString fromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Closes what a failed answer leaves up, so the action that opened it returns.
void closeUnanswered(QWidget* widget) {
  if (auto* dialog = qobject_cast<QDialog*>(widget)) {
    dialog->reject();
  } else {
    widget->close();
  }
}

void failAndClose(QWidget* widget, const std::string& why) {
  ADD_FAILURE() << why;
  closeUnanswered(widget);
}

// A button's caption as a person reads it: "确定(&O)" reads 确定(O) and is found by 确定.
QAbstractButton* buttonCaptioned(QWidget* dialog, const std::string& caption) {
  const QString wanted = fromUtf8(caption);
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
    if (button->isVisible() && QString(button->text()).remove(QLatin1Char('&')).startsWith(wanted))
      return button;
  }
  return nullptr;
}

QString captionsOf(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions())
    if (action->isVisible() && !action->isSeparator()) captions << action->text().trimmed();
  return captions.join(QStringLiteral(", "));
}

QAction* visibleItem(const QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions())
    if (action->isVisible() && !action->isSeparator() &&
        action->text().trimmed() == caption.trimmed())
      return action;
  return nullptr;
}

// Walks the popup by the item's captions, as a person does with the keyboard: a submenu is
// opened with Right, the last item chosen with Enter.
void chooseMenuItem(QWidget* popup, const std::string& path) {
  auto* menu = qobject_cast<QMenu*>(popup);
  if (!menu)
    return failAndClose(
        popup, "a popup menu was expected, not " + std::string(popup->metaObject()->className()));
  const QStringList parts = fromUtf8(path).split(QLatin1Char('/'));
  QMenu* level = menu;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    QAction* item = visibleItem(*level, parts[i]);
    if (!item || !item->isEnabled()) {
      return failAndClose(menu,
                          "the menu shows no item " + parts[i].toStdString() +
                              " that can be chosen; it shows: " + captionsOf(*level).toStdString());
    }
    level->setActiveAction(item);
    if (i + 1 == parts.size()) {
      QTest::keyClick(level, Qt::Key_Return);
      return;
    }
    if (!item->menu()) return failAndClose(menu, parts[i].toStdString() + " opens no submenu");
    QTest::keyClick(level, Qt::Key_Right);
    level = item->menu();
  }
}

void typeOver(QLineEdit* edit, const std::string& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  flow::ui::testing::typeText(edit, fromUtf8(text));
}

// Lines are typed one by one with Enter between them, as in the description field.
void typeOver(QPlainTextEdit* edit, const std::string& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  const QStringList lines = fromUtf8(text).split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(edit, Qt::Key_Return);
    if (!lines[i].isEmpty()) flow::ui::testing::typeText(edit, lines[i]);
  }
}

void answerProperties(QWidget* dialog, const Step& step) {
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("mle_text"));
  auto* description = dialog->findChild<QPlainTextEdit*>(QStringLiteral("sle_prg"));
  if (!name || !description) return failAndClose(dialog, "the property dialog was expected");
  typeOver(name, step.text);
  typeOver(description, step.more);
  QAbstractButton* button = buttonCaptioned(dialog, step.button);
  if (!button) return failAndClose(dialog, "the property dialog has no button " + step.button);
  QTest::mouseClick(button, Qt::LeftButton);
}

bool chooseItem(QComboBox* box, const char* caption) {
  const int index = box->findText(QString::fromUtf8(caption));
  if (index < 0) return false;
  box->setCurrentIndex(index);
  return true;
}

void answerFont(QWidget* dialog, const FontChoice& font) {
  auto* face = dialog->findChild<QComboBox*>(QStringLiteral("face"));
  auto* style = dialog->findChild<QComboBox*>(QStringLiteral("style"));
  auto* weight = dialog->findChild<QComboBox*>(QStringLiteral("weight"));
  auto* size = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("size"));
  auto* color = dialog->findChild<QComboBox*>(QStringLiteral("color"));
  auto* underline = dialog->findChild<QCheckBox*>(QStringLiteral("underline"));
  auto* strikeout = dialog->findChild<QCheckBox*>(QStringLiteral("strikeout"));
  auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
  if (!face || !style || !weight || !size || !color || !underline || !strikeout || !ok)
    return failAndClose(dialog, "the font dialog was expected");
  // The face is typed: the list holds the fonts this machine has, the name does not depend on it.
  if (*font.face) face->setCurrentText(QString::fromUtf8(font.face));
  if (*font.weight && !chooseItem(weight, font.weight))
    return failAndClose(dialog, std::string("the font dialog offers no weight ") + font.weight);
  if (font.points > 0) size->setValue(font.points);
  if (*font.color && !chooseItem(color, font.color))
    return failAndClose(dialog, std::string("the font dialog offers no colour ") + font.color);
  style->setCurrentIndex(font.italic ? 1 : 0);
  underline->setChecked(font.underline);
  strikeout->setChecked(font.strikeout);
  QTest::mouseClick(ok, Qt::LeftButton);
}

void answerColor(QWidget* widget, Rgb rgb) {
  auto* dialog = qobject_cast<QColorDialog*>(widget);
  if (!dialog) return failAndClose(widget, "the colour dialog was expected");
  dialog->setCurrentColor(QColor(rgb.red, rgb.green, rgb.blue));
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
  if (!ok) return failAndClose(dialog, "the colour dialog has no OK button");
  QTest::mouseClick(ok, Qt::LeftButton);
}

void answerMessageBox(QWidget* widget, const std::string& caption) {
  auto* box = qobject_cast<QMessageBox*>(widget);
  if (!box)
    return failAndClose(widget, "a message box was expected, not " +
                                    std::string(widget->metaObject()->className()));
  QAbstractButton* button = buttonCaptioned(box, caption);
  if (!button) {
    return failAndClose(
        box, "the message box \"" + box->text().toStdString() + "\" has no button " + caption);
  }
  QTest::mouseClick(button, Qt::LeftButton);
}

void give(const Step& answer, QWidget* widget, const QString& folder) {
  switch (answer.what) {
    case Do::ChooseMenuItem: return chooseMenuItem(widget, answer.text);
    case Do::AnswerProperties: return answerProperties(widget, answer);
    case Do::AnswerFont: return answerFont(widget, answer.font);
    case Do::AnswerColor: return answerColor(widget, answer.color);
    case Do::AnswerFileName:
      return flow::ui::testing::typeIntoFileDialog(
          widget, folder + QLatin1Char('/') + fromUtf8(answer.text));
    case Do::AnswerMessageBox: return answerMessageBox(widget, answer.button);
    case Do::Dismiss: QTest::keyClick(widget, Qt::Key_Escape); return;
    default: return failAndClose(widget, describe(answer) + " is no answer");
  }
}

// What is up for `answer` to act on: a popup menu, or the modal dialog.
QWidget* openedFor(const Step& answer) {
  if (answer.what == Do::ChooseMenuItem) return QApplication::activePopupWidget();
  if (answer.what == Do::Dismiss) {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  }
  return QApplication::activeModalWidget();
}

// Answers the round's next step once its dialog is up, then waits for the one after it.
// The round, not the DialogAnswers, is what the poll holds on to: it may outlive them.
void answerNext(const std::shared_ptr<AnswerRound>& round, const QString& folder) {
  if (!round->live || round->next >= round->answers.size()) return;
  const Step* answer = round->answers[round->next];
  flow::ui::testing::whenShown(
      [round, answer]() -> QWidget* { return round->live ? openedFor(*answer) : nullptr; },
      [round, answer, folder](QWidget* widget) {
        ++round->next;
        give(*answer, widget, folder);
        answerNext(round, folder);
      });
}

}  // namespace

DialogAnswers::DialogAnswers(QString folder, std::chrono::milliseconds patience)
    : folder_(std::move(folder)),
      patienceTicks_(int(std::max<long long>(1, patience / kWatchTick))) {
  watchdog_.setInterval(kWatchTick);
  QObject::connect(&watchdog_, &QTimer::timeout, [this] { watch(); });
  watchdog_.start();
}

DialogAnswers::~DialogAnswers() { withdraw(); }

void DialogAnswers::expect(std::vector<const Step*> answers) {
  withdraw();
  round_ = std::make_shared<AnswerRound>();
  round_->answers = std::move(answers);
  answerNext(round_, folder_);
}

const Step* DialogAnswers::firstNotGiven() const {
  if (!round_ || round_->next >= round_->answers.size()) return nullptr;
  return round_->answers[round_->next];
}

void DialogAnswers::withdraw() {
  if (round_) round_->live = false;
}

void DialogAnswers::watch() {
  QWidget* up = QApplication::activePopupWidget();
  if (!up) up = QApplication::activeModalWidget();
  if (!up || up != lastSeen_.data()) {
    lastSeen_ = up;
    ticksSeen_ = 0;
    return;
  }
  if (++ticksSeen_ < patienceTicks_) return;
  ticksSeen_ = 0;
  lastSeen_ = nullptr;
  failAndClose(up, std::string("a ") + up->metaObject()->className() + " (\"" +
                       up->windowTitle().toStdString() +
                       "\") stayed up with no answer for it and was closed");
}

}  // namespace flow::replay
