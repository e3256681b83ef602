// Qt's own dialogs speak Chinese on the real window: the save question's buttons, the file
// dialog's labels and buttons, the question before a file is replaced, the colour dialog, and
// the failure message of an open.

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QMap>
#include <QRegularExpression>
#include <QTreeView>
#include <QTemporaryDir>
#include <array>

#include "tests/support/chinese_text.h"
#include "tests/ui/user_session.h"

namespace flow::ui {
namespace {

using testing::whenModal;
using testing::whenShown;

// The modal window now up, when it is a `Dialog`.
template <class Dialog>
std::function<QWidget*()> modal() {
  return [] { return qobject_cast<Dialog*>(QApplication::activeModalWidget()); };
}

// The text as it reads: without the keyboard accelerator ("是(&Y)" reads "是").
std::string asRead(const QString& text) {
  QString read = text;
  read.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  read.remove(QLatin1Char('&'));
  return read.trimmed().toStdString();
}

class ChineseDialogs : public testing::UserSession {
 protected:
  // The texts of every button of `widget`.
  static QStringList buttonTexts(QWidget* widget) {
    QStringList texts;
    for (QPushButton* button : widget->findChildren<QPushButton*>())
      if (button->isVisible()) texts << button->text();
    return texts;
  }
  static void expectChinese(const QStringList& texts, const char* where) {
    ASSERT_FALSE(texts.isEmpty()) << where;
    for (const QString& text : texts)
      EXPECT_TRUE(flow::testing::reads_as_chinese(asRead(text)))
          << where << ": " << text.toStdString();
  }
};

TEST_F(ChineseDialogs, TheSaveQuestionAnswersYesNoCancelInChinese) {
  designer_->wf_set_modified(true);
  QStringList buttons;
  whenModal([&](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (!box) return widget->close(), void();
    buttons = buttonTexts(box);
    QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
  });
  press("退出");
  EXPECT_EQ(buttons.size(), 3);
  expectChinese(buttons, "the save question");
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(ChineseDialogs, TheFileDialogAndItsReplaceQuestionAreChinese) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString existing = dir.filePath(QStringLiteral("流程.PSR"));
  ASSERT_EQ(canvas_.SaveAs(existing.toStdString()), "");

  QStringList labels, buttons, question;
  whenModal([&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (!dialog) return widget->close(), void();
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->isVisible() && !label->text().isEmpty()) labels << label->text();
    buttons = buttonTexts(dialog);
    // Saving over the existing file asks first; that question is answered No.
    whenShown(modal<QMessageBox>(), [&question](QWidget* asked) {
      auto* box = static_cast<QMessageBox*>(asked);
      question << box->text().remove(QStringLiteral("流程.PSR")) << buttonTexts(box);
      QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
      // Back in the file dialog: give up.
      whenShown(modal<QFileDialog>(), [](QWidget* again) { static_cast<QDialog*>(again)->reject(); });
    });
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(existing);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  press("保存");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 5000));
  expectChinese(labels, "the file dialog's labels");
  expectChinese(buttons, "the file dialog's buttons");
  ASSERT_FALSE(question.isEmpty()) << "no question before replacing the file";
  expectChinese(question, "the replace question");
}

TEST_F(ChineseDialogs, TheFileListWritesSizesTypesAndDatesInChinese) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("子文件夹")));
  const struct {
    const char* name;
    int bytes;
  } files[] = {{"大.PSR", 5000}, {"小.png", 1}};
  for (const auto& file : files) {
    QFile made(dir.filePath(QString::fromUtf8(file.name)));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.write(QByteArray(file.bytes, 'x'));
  }
  QMap<QString, QStringList> rows;  // the name: its size, type and date as listed
  whenModal([&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (!dialog) return widget->close(), void();
    dialog->setDirectory(dir.path());
    dialog->setNameFilter(QStringLiteral("* (*)"));
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list) return dialog->reject();
    QAbstractItemModel* model = list->model();
    QTest::qWaitFor([&] { return model->rowCount(list->rootIndex()) == 3; }, 3000);
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
      QStringList columns;
      for (int column = 1; column < 4; ++column)
        columns << model->index(row, column, list->rootIndex()).data().toString();
      rows.insert(model->index(row, 0, list->rootIndex()).data().toString(), columns);
    }
    dialog->reject();
  });
  press("打开");
  ASSERT_EQ(rows.size(), 3) << "the folder was listed";
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  EXPECT_EQ(rows[QStringLiteral("大.PSR")][0], QStringLiteral("4.9 KB"));
  EXPECT_EQ(rows[QStringLiteral("小.png")][0], QStringLiteral("1 字节"));
  EXPECT_EQ(rows[QStringLiteral("子文件夹")][1], QStringLiteral("文件夹"));
  EXPECT_EQ(rows[QStringLiteral("大.PSR")][1], QStringLiteral("流程图文件"));
  const QDateTime made = QFileInfo(dir.filePath(QStringLiteral("小.png"))).lastModified();
  EXPECT_EQ(rows[QStringLiteral("小.png")][2], chinese.toString(made, QLocale::ShortFormat));
  // Every type in Chinese, named by the shared MIME database in the program's language.
  for (const auto& [name, columns] : rows.asKeyValueRange()) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(columns[1].contains(QRegularExpression(QStringLiteral("[a-z]{3}"))))
        << columns[1].toStdString();
  }
}

TEST_F(ChineseDialogs, TheColourDialogIsChinese) {
  QString title;
  QStringList buttons;
  whenModal([&](QWidget* widget) {
    auto* dialog = qobject_cast<QColorDialog*>(widget);
    if (!dialog) return widget->close(), void();
    title = dialog->windowTitle();
    buttons = buttonTexts(dialog);
    dialog->reject();
  });
  std::int64_t color = 0;
  std::array<std::int64_t, 16> custom{};
  ws_.chooseColor(color, custom);
  expectChinese({title}, "the colour dialog's title");
  expectChinese(buttons, "the colour dialog's buttons");
}

TEST_F(ChineseDialogs, AFailedOpenSaysWhyInChinese) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString text;
  QStringList buttons;
  bool fileDialogAnswered = false;
  whenModal([&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (!dialog) return widget->close(), void();
    fileDialogAnswered = true;
    whenShown(modal<QMessageBox>(), [&](QWidget* shown) {
      auto* box = static_cast<QMessageBox*>(shown);
      text = box->text();
      buttons = buttonTexts(box);
      box->accept();
    });
    // A file that is not there: the open dialog would refuse it, so the dialog is bypassed
    // by a name typed for a file removed after the dialog accepted it.
    const QString gone = dir.filePath(QStringLiteral("已删除.PSR"));
    QFile(gone).open(QIODevice::WriteOnly);
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(gone);
    QMetaObject::invokeMethod(dialog, "accept");
    QFile::remove(gone);
  });
  press("打开");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 5000));
  EXPECT_TRUE(fileDialogAnswered);
  EXPECT_TRUE(text.startsWith(QStringLiteral("打开文件失败：文件不存在"))) << text.toStdString();
  expectChinese(buttons, "the failure message's button");
}

}  // namespace
}  // namespace flow::ui
