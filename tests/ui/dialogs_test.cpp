// The Qt window system and its dialogs, driven the way a person would: typing, Enter, Esc,
// clicks on buttons of the modal dialogs while they are up.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <QFileSystemModel>
#include <sys/inotify.h>
#include <unistd.h>

#include "tests/ui/gui_test_support.h"
#include "ui/font_dialog.h"
#include "ui/menus.h"
#include "ui/property_dialog.h"
#include "ui/qt_window_system.h"

namespace flow::ui {
namespace {

using testing::testApplication;
using testing::whenModal;
using testing::typeText;
using testing::whenPopup;

template <typename T>
T* child(QWidget* parent, const char* name) {
  return parent->findChild<T*>(QString::fromUtf8(name));
}

class GuiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testApplication(); }
};

// ---- property dialog ------------------------------------------------------------------------

using PropertyDialogTest = GuiTest;

TEST_F(PropertyDialogTest, ControlsStandWhereTheLayoutPutsThem) {
  PropertyDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置对象属性"));
  EXPECT_EQ(dialog.size(), QSize(484, 330));
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowSystemMenuHint);

  struct Case {
    const char* name;
    QRect pixels;  // the control's box in window units divided by four, rounded
  };
  const Case cases[] = {
      {"tab_1", {8, 8, 465, 263}},      {"st_1", {18, 13, 87, 14}},
      {"mle_text", {66, 9, 380, 21}},   {"st_2", {18, 39, 86, 19}},
      {"sle_prg", {66, 34, 380, 191}},  {"cb_ok", {322, 279, 76, 23}},
      {"cb_cancel", {404, 279, 69, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* widget = child<QWidget>(&dialog, c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), c.pixels);
    EXPECT_EQ(widget->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(widget->font().pointSize(), 9);
  }

  auto* tabs = child<QTabWidget>(&dialog, "tab_1");
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("基本信息"));
  EXPECT_EQ(child<QLabel>(&dialog, "st_1")->text(), QStringLiteral("名称："));
  EXPECT_EQ(child<QLabel>(&dialog, "st_2")->text(), QStringLiteral("描述："));
  auto* ok = child<QPushButton>(&dialog, "cb_ok");
  auto* cancel = child<QPushButton>(&dialog, "cb_cancel");
  EXPECT_EQ(ok->text(), QStringLiteral("确定(&O)"));
  EXPECT_EQ(cancel->text(), QStringLiteral("取消(&C)"));
  EXPECT_TRUE(ok->isDefault());
  EXPECT_FALSE(cancel->isDefault());
  auto* description = child<QPlainTextEdit>(&dialog, "sle_prg");
  EXPECT_EQ(description->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The name field is the single-line one despite its name.
  EXPECT_NE(child<QLineEdit>(&dialog, "mle_text"), nullptr);
  dialog.setTexts("oval_1", "第一行\r\n第二行");
  dialog.grab().save(QStringLiteral(FLOW_BINARY_DIR "/property_dialog.png"));
}

// The control of `widget` among the dialog's named controls (the tab bar stands for tab_1).
QString controlName(QWidget* widget) {
  static const QStringList names{"cb_ok", "cb_cancel", "tab_1", "sle_prg", "mle_text"};
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (names.contains(w->objectName())) return w->objectName();
  return widget ? QStringLiteral("?") + widget->metaObject()->className() : QStringLiteral("none");
}

TEST_F(PropertyDialogTest, FocusStartsOnTheSelectedNameAndShiftTabGoesBackRoundTheFields) {
  PropertyDialog dialog;
  dialog.setTexts("审批节点", "");
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(controlName(QApplication::focusWidget()), QStringLiteral("mle_text"));
  EXPECT_EQ(child<QLineEdit>(&dialog, "mle_text")->selectedText(), QStringLiteral("审批节点"));

  QStringList reached;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    reached << controlName(QApplication::focusWidget());
  }
  EXPECT_EQ(reached, (QStringList{"cb_cancel", "cb_ok", "sle_prg", "mle_text"}));
}

TEST_F(PropertyDialogTest, TypingANameAndPressingEnterConfirms) {
  std::string name = "none";
  std::string description;
  bool acted = false;
  whenModal([&](QWidget* dialog) {
    acted = true;
    auto* edit = child<QLineEdit>(dialog, "mle_text");
    EXPECT_EQ(edit->text(), QStringLiteral("none"));
    edit->selectAll();
    typeText(edit, QStringLiteral("审批节点"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_TRUE(runPropertyDialog(nullptr, name, description));
  EXPECT_TRUE(acted);
  EXPECT_EQ(name, "审批节点");
  EXPECT_EQ(description, "");
}

TEST_F(PropertyDialogTest, EscapeCancelsAndKeepsTheTexts) {
  std::string name = "oval_1";
  std::string description = "说明";
  whenModal([&](QWidget* dialog) {
    auto* edit = child<QLineEdit>(dialog, "mle_text");
    typeText(edit, QStringLiteral("改动"));
    typeText(child<QPlainTextEdit>(dialog, "sle_prg"), QStringLiteral("改动"));
    QTest::keyClick(edit, Qt::Key_Escape);
  });
  EXPECT_FALSE(runPropertyDialog(nullptr, name, description));
  EXPECT_EQ(name, "oval_1");
  EXPECT_EQ(description, "说明");
}

TEST_F(PropertyDialogTest, CancelButtonCancels) {
  std::string name = "a";
  std::string description = "b";
  whenModal([&](QWidget* dialog) {
    child<QLineEdit>(dialog, "mle_text")->setText(QStringLiteral("changed"));
    QTest::mouseClick(child<QPushButton>(dialog, "cb_cancel"), Qt::LeftButton);
  });
  EXPECT_FALSE(runPropertyDialog(nullptr, name, description));
  EXPECT_EQ(name, "a");
}

TEST_F(PropertyDialogTest, MultiLineDescriptionRoundTripsCrLf) {
  std::string name = "名称\r\n两行";  // a caption of two lines keeps its break
  std::string description = "第一行\r\n第二行";
  int linesShown = 0;
  bool stillOpenAfterEnter = false;
  whenModal([&](QWidget* dialog) {
    auto* edit = child<QPlainTextEdit>(dialog, "sle_prg");
    linesShown = edit->document()->blockCount();
    edit->moveCursor(QTextCursor::End);
    // Enter in the description makes a new line and does not press the default button.
    QTest::keyClick(edit, Qt::Key_Return);
    stillOpenAfterEnter = dialog->isVisible();
    typeText(edit, QStringLiteral("第三行"));
    QTest::mouseClick(child<QPushButton>(dialog, "cb_ok"), Qt::LeftButton);
  });
  EXPECT_TRUE(runPropertyDialog(nullptr, name, description));
  EXPECT_EQ(linesShown, 2);
  EXPECT_TRUE(stillOpenAfterEnter);
  EXPECT_EQ(description, "第一行\r\n第二行\r\n第三行");
  EXPECT_EQ(name, "名称\r\n两行");
}

TEST_F(PropertyDialogTest, WindowSystemRunsTheDialog) {
  QtWindowSystem ws;
  std::string name = "text_1";
  std::string description = "x";
  whenModal([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("设置对象属性"));
    auto* edit = child<QPlainTextEdit>(dialog, "sle_prg");
    edit->setPlainText(QStringLiteral("甲\n乙"));
    QTest::keyClick(child<QLineEdit>(dialog, "mle_text"), Qt::Key_Return);
  });
  EXPECT_TRUE(ws.propertyDialog(name, description));
  EXPECT_EQ(description, "甲\r\n乙");
}

// ---- font dialog ----------------------------------------------------------------------------

using FontDialogTest = GuiTest;

FontChoice designerPreset() {
  FontChoice choice;
  choice.face = "宋体";
  choice.weight = 700;
  choice.charset = 134;
  return choice;
}

TEST_F(FontDialogTest, ConfirmingUnchangedAnswersThePreset) {
  FontChoice choice = designerPreset();
  whenModal([](QWidget* dialog) {
    EXPECT_EQ(child<QComboBox>(dialog, "face")->currentText(), QStringLiteral("宋体"));
    EXPECT_EQ(child<QComboBox>(dialog, "weight")->currentData().toInt(), 700);
    dialog->grab().save(QStringLiteral(FLOW_BINARY_DIR "/font_dialog.png"));
    QTest::mouseClick(child<QPushButton>(dialog, "ok"), Qt::LeftButton);
  });
  ASSERT_TRUE(runFontDialog(nullptr, choice));
  EXPECT_EQ(choice.face, "宋体");
  EXPECT_EQ(choice.weight, 700);
  EXPECT_EQ(choice.point_size_tenths, 100);
  EXPECT_FALSE(choice.italic);
  EXPECT_EQ(choice.color, 0);
  EXPECT_EQ(choice.charset, 134);
}

TEST_F(FontDialogTest, AnswersWhatTheUserChose) {
  FontChoice choice = designerPreset();
  whenModal([](QWidget* dialog) {
    auto* face = child<QComboBox>(dialog, "face");
    face->setCurrentText(QStringLiteral("黑体"));
    auto* weight = child<QComboBox>(dialog, "weight");
    weight->setCurrentIndex(weight->findData(400));
    child<QComboBox>(dialog, "style")->setCurrentIndex(1);
    auto* size = child<QDoubleSpinBox>(dialog, "size");
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("12.5"));
    QTest::keyClick(child<QCheckBox>(dialog, "underline"), Qt::Key_Space);
    child<QCheckBox>(dialog, "strikeout")->setChecked(true);
    auto* color = child<QComboBox>(dialog, "color");
    color->setCurrentIndex(color->findText(QStringLiteral("红色")));
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  ASSERT_TRUE(runFontDialog(nullptr, choice));
  EXPECT_EQ(choice.face, "黑体");
  EXPECT_EQ(choice.weight, 400);
  EXPECT_EQ(choice.point_size_tenths, 125);
  EXPECT_TRUE(choice.italic);
  EXPECT_TRUE(choice.underline);
  EXPECT_TRUE(choice.strikeout);
  EXPECT_EQ(choice.color, 255);
}

TEST_F(FontDialogTest, OpensOnAGivenChoiceAndCancelLeavesIt) {
  FontChoice choice;
  choice.face = "Arial";
  choice.weight = 400;
  choice.point_size_tenths = 180;
  choice.underline = true;
  choice.color = 0x123456;  // not one of the listed colours
  whenModal([](QWidget* dialog) {
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(dialog, "size")->value(), 18.0);
    EXPECT_TRUE(child<QCheckBox>(dialog, "underline")->isChecked());
    EXPECT_EQ(child<QComboBox>(dialog, "color")->currentData().value<qint64>(), 0x123456);
    child<QCheckBox>(dialog, "underline")->setChecked(false);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_FALSE(runFontDialog(nullptr, choice));
  EXPECT_TRUE(choice.underline);
  EXPECT_EQ(choice.point_size_tenths, 180);
}

// ---- posting --------------------------------------------------------------------------------

using PostTest = GuiTest;

TEST_F(PostTest, PostedEventsRunAfterTheCurrentEventInOrder) {
  QtWindowSystem ws;
  std::vector<std::string> log;
  bool done = false;
  QTimer::singleShot(0, [&] {
    ws.post([&] {
      log.push_back("first");
      ws.post([&] {  // posted from a posted event: after everything posted before it
        log.push_back("third");
        done = true;
      });
    });
    ws.post([&] { log.push_back("second"); });
    log.push_back("event ends");
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
  EXPECT_EQ(log, (std::vector<std::string>{"event ends", "first", "second", "third"}));
}

TEST_F(PostTest, EventsPostedToAWindowSystemThatIsGoneDoNotRun) {
  bool ran = false;
  {
    QtWindowSystem ws;
    ws.post([&] { ran = true; });
  }
  bool later = false;
  QtWindowSystem other;
  other.post([&] { later = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return later; }, 2000));
  EXPECT_FALSE(ran);
}

// ---- message boxes --------------------------------------------------------------------------

using MessageBoxTest = GuiTest;

TEST_F(MessageBoxTest, AnswersTheButtonNumber) {
  enum class Act { Click1, Click2, Click3, Enter, Escape };
  struct Case {
    Buttons buttons;
    int defaultButton;
    Act act;
    int expected;
  };
  const Case cases[] = {
      {Buttons::YesNoCancel, 1, Act::Click1, 1}, {Buttons::YesNoCancel, 1, Act::Click2, 2},
      {Buttons::YesNoCancel, 1, Act::Click3, 3}, {Buttons::YesNoCancel, 1, Act::Enter, 1},
      {Buttons::YesNoCancel, 2, Act::Enter, 2},  {Buttons::YesNoCancel, 1, Act::Escape, 3},
      {Buttons::YesNo, 1, Act::Click2, 2},       {Buttons::OkCancel, 1, Act::Click2, 2},
      {Buttons::Ok, 1, Act::Enter, 1},
  };
  QtWindowSystem ws;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(int(&c - cases)));
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModal([&](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      const auto buttons = box->buttons();
      auto nth = [&](int n) {
        // Buttons in answer order: Yes/Ok first, then No, then Cancel.
        static const QMessageBox::StandardButton order[] = {
            QMessageBox::Yes, QMessageBox::Ok, QMessageBox::No, QMessageBox::Cancel};
        QList<QAbstractButton*> sorted;
        for (auto b : order)
          if (QAbstractButton* button = box->button(b)) sorted << button;
        return sorted.value(n - 1);
      };
      EXPECT_EQ(buttons.size(), c.buttons == Buttons::Ok            ? 1
                                : c.buttons == Buttons::YesNoCancel ? 3
                                                                    : 2);
      switch (c.act) {
        case Act::Click1: QTest::mouseClick(nth(1), Qt::LeftButton); break;
        case Act::Click2: QTest::mouseClick(nth(2), Qt::LeftButton); break;
        case Act::Click3: QTest::mouseClick(nth(3), Qt::LeftButton); break;
        case Act::Enter: QTest::keyClick(box, Qt::Key_Return); break;
        case Act::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
      }
    });
    EXPECT_EQ(ws.messageBox("流程设计器", "当前窗口已有修改, 是否需要保存? ", Icon::Question,
                            c.buttons, c.defaultButton),
              c.expected);
    EXPECT_EQ(title, QStringLiteral("流程设计器"));
    EXPECT_EQ(text, QStringLiteral("当前窗口已有修改, 是否需要保存? "));
    EXPECT_EQ(icon, QMessageBox::Question);
  }
}

// ---- file dialogs ---------------------------------------------------------------------------

TEST(FileDialogFilterTest, DescriptionPatternPairsBecomeNameFilters) {
  EXPECT_EQ(fileDialogNameFilters("请选择流程图文件(*.PSR),*.PSR"),
            QStringList{QStringLiteral("请选择流程图文件(*.PSR)")});
  EXPECT_EQ(fileDialogNameFilters("请选择图片文件(*.jpg),*.jpg,请选择图片文件(*.gif),*.gif,"
                                  "请选择图片文件(*.bmp),*.bmp"),
            (QStringList{QStringLiteral("请选择图片文件(*.jpg)"),
                         QStringLiteral("请选择图片文件(*.gif)"),
                         QStringLiteral("请选择图片文件(*.bmp)")}));
  // A description without the pattern in it gets the pattern appended for Qt to read.
  EXPECT_EQ(fileDialogNameFilters("Drawings,*.PSR;*.TXT"),
            QStringList{QStringLiteral("Drawings (*.PSR *.TXT)")});
  EXPECT_EQ(fileDialogSuffix("PSR"), QStringLiteral("PSR"));
  EXPECT_EQ(fileDialogSuffix("图片"), QString());
  EXPECT_EQ(fileDialogSuffix(""), QString());
}

class FileDialogTest : public GuiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    previous_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
  }
  void TearDown() override { QDir::setCurrent(previous_); }

  // Types `name` into the open dialog and confirms it; records what the dialog showed.
  void typeNameAndConfirm(const QString& name) {
    whenModal([this, name](QWidget* widget) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      ASSERT_NE(dialog, nullptr);
      shownTitle_ = dialog->windowTitle();
      shownFilters_ = dialog->nameFilters();
      shownDirectory_ = dialog->directory().absolutePath();
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      edit->setText(name);
      QMetaObject::invokeMethod(dialog, "accept");
    });
  }

  QTemporaryDir dir_;
  QString previous_;
  QString shownTitle_, shownDirectory_;
  QStringList shownFilters_;
};

TEST_F(FileDialogTest, SaveAppendsTheExtensionAndAnswersPathAndName) {
  QtWindowSystem ws;
  typeNameAndConfirm(QStringLiteral("流程一"));
  const FileDialogResult result = ws.getFileSaveName("保存文件", "PSR", "请选择流程图文件(*.PSR),*.PSR");
  EXPECT_EQ(result.result, 1);
  EXPECT_EQ(result.file, "流程一.PSR");
  EXPECT_EQ(result.path, QDir(dir_.path()).absoluteFilePath(QStringLiteral("流程一.PSR")).toStdString());
  EXPECT_EQ(shownTitle_, QStringLiteral("保存文件"));
  EXPECT_EQ(shownFilters_, QStringList{QStringLiteral("请选择流程图文件(*.PSR)")});
  EXPECT_EQ(QDir(shownDirectory_), QDir(dir_.path()));
}

TEST_F(FileDialogTest, OpenAnswersAnExistingFileAndCancelAnswersZero) {
  QFile file(QDir(dir_.path()).absoluteFilePath(QStringLiteral("a.PSR")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QtWindowSystem ws;
  typeNameAndConfirm(QStringLiteral("a.PSR"));
  FileDialogResult result = ws.getFileOpenName("选择文件", "PSR", "请选择流程图文件(*.PSR),*.PSR");
  EXPECT_EQ(result.result, 1);
  EXPECT_EQ(result.file, "a.PSR");
  EXPECT_EQ(shownTitle_, QStringLiteral("选择文件"));

  whenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  result = ws.getFileOpenName("选择文件", "图片", "请选择图片文件(*.jpg),*.jpg");
  EXPECT_EQ(result.result, 0);
  EXPECT_EQ(result.path, "");
}

// Listing a folder reads none of its files: Qt's own file dialog reads the start of each file
// whose name does not tell its type, and where such a read never returns (/proc/kmsg) the
// dialog, and the window with it, hang. The folder holds files whose names tell nothing; the
// kernel reports every file the dialog's process opens there.
TEST_F(FileDialogTest, ListingAFolderOpensNoFile) {
  for (const char* name : {"notes", "a.PSR", "readme.txt"}) {
    QFile file(QDir(dir_.path()).absoluteFilePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("FLOWDESIGN PSR 1\n");
  }
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(dir_.path()).constData(), IN_OPEN), 0);

  int typed = -1;  // files whose type the dialog shows
  whenModal([&typed](QWidget* widget) {
    auto* model = widget->findChild<QFileSystemModel*>();
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (model && dialog) {
      // The dialog reads the folder on a thread of its own; wait until it shows every file
      // with a type.
      [[maybe_unused]] const bool listed = QTest::qWaitFor([&] {
        const QModelIndex folder = model->index(dialog->directory().absolutePath());
        int count = 0;
        for (int row = 0; row < model->rowCount(folder); ++row)
          if (!model->type(model->index(row, 0, folder)).isEmpty()) ++count;
        typed = count;
        return count == 3;
      }, 5000);
    }
    widget->close();
  });
  QtWindowSystem ws;
  const FileDialogResult result = ws.getFileOpenName("选择文件", "", "全部文件(*),*");
  EXPECT_EQ(result.result, 0);
  EXPECT_EQ(typed, 3) << "the dialog did not list the folder";

  QStringList opened;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (!(event->mask & IN_ISDIR) && event->len > 0) opened << QString::fromUtf8(event->name);
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  EXPECT_TRUE(opened.isEmpty()) << opened.join(QStringLiteral(", ")).toStdString();
}

// ---- colour dialog --------------------------------------------------------------------------

using ColorDialogTest = GuiTest;

TEST_F(ColorDialogTest, OpensOnTheColourWithCustomColoursAndAnswersTheChoice) {
  QtWindowSystem ws;
  std::int64_t color = 255;  // red
  std::array<std::int64_t, 16> custom{};
  custom[0] = 65280;  // green
  QColor shown, shownCustom0;
  whenModal([&](QWidget* widget) {
    auto* dialog = qobject_cast<QColorDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    shown = dialog->currentColor();
    shownCustom0 = QColorDialog::customColor(0);
    dialog->setCurrentColor(QColor(0, 0, 255));
    dialog->accept();
  });
  EXPECT_TRUE(ws.chooseColor(color, custom));
  EXPECT_EQ(shown, QColor(255, 0, 0));
  EXPECT_EQ(shownCustom0, QColor(0, 255, 0));
  EXPECT_EQ(color, 16711680);

  whenModal([](QWidget* widget) {
    qobject_cast<QColorDialog*>(widget)->setCurrentColor(Qt::white);
    QTest::keyClick(widget, Qt::Key_Escape);
  });
  EXPECT_FALSE(ws.chooseColor(color, custom));
  EXPECT_EQ(color, 16711680);
}

// ---- popup menus ----------------------------------------------------------------------------

MenuItem textMenu() {
  MenuItem top{"m_text_options", "Text Options", true, false, {}};
  top.items = {
      {"m_text_dialog", "编辑文字", true, false, {}},
      {"m_-", "-", false, false, {}},
      {"m_borderoptions",
       "边框形式",
       true,
       false,
       {{"m_box", "方框", true, false, {}}, {"m_underline", "下划线 ", true, true, {}}}},
      {"m_bk", "边框颜色", false, false, {}},
      {"m_totop", "置于顶层", true, false, {}},
  };
  return top;
}

using MenuTest = GuiTest;

TEST_F(MenuTest, BuiltMenuHasCaptionsHiddenItemsAndCheckMarks) {
  auto menu = buildMenu(textMenu());
  const auto actions = menu->actions();
  ASSERT_EQ(actions.size(), 5);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("编辑文字"));
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_FALSE(actions[1]->isVisible());
  EXPECT_EQ(actions[2]->text(), QStringLiteral("边框形式"));
  ASSERT_NE(actions[2]->menu(), nullptr);
  EXPECT_EQ(actions[3]->text(), QStringLiteral("边框颜色"));
  EXPECT_FALSE(actions[3]->isVisible());
  EXPECT_TRUE(actions[4]->isVisible());
  EXPECT_FALSE(actions[4]->isChecked());

  const auto border = actions[2]->menu()->actions();
  ASSERT_EQ(border.size(), 2);
  EXPECT_EQ(border[1]->text(), QStringLiteral("下划线 "));
  EXPECT_TRUE(border[1]->isCheckable());
  EXPECT_TRUE(border[1]->isChecked());
  EXPECT_FALSE(border[0]->isChecked());
  EXPECT_EQ(menuItemName(border[1]), "m_underline");
}

TEST_F(MenuTest, PopupAnswersThePickedItemOrNothing) {
  QtWindowSystem ws;
  whenPopup([](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
      if (action->objectName() == QStringLiteral("m_totop")) menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  EXPECT_EQ(ws.popupMenu(textMenu()), "m_totop");

  whenPopup([](QWidget* popup) { QTest::keyClick(popup, Qt::Key_Escape); });
  EXPECT_EQ(ws.popupMenu(textMenu()), "");
}

TEST_F(MenuTest, PopupAnswersAnItemOfASubmenu) {
  QtWindowSystem ws;
  whenPopup([](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(menu, nullptr);
    QMenu* border = menu->findChild<QMenu*>(QStringLiteral("m_borderoptions"));
    ASSERT_NE(border, nullptr);
    menu->setActiveAction(border->menuAction());
    QTest::keyClick(menu, Qt::Key_Right);  // opens the submenu on its first item
    QTest::keyClick(border, Qt::Key_Down);
    QTest::keyClick(border, Qt::Key_Return);
  });
  EXPECT_EQ(ws.popupMenu(textMenu()), "m_underline");
}

}  // namespace
}  // namespace flow::ui
