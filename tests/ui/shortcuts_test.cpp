// The window's keyboard, pressed as a person presses it: the buttons' shortcuts go through the
// same questions as the buttons, Esc gives up a tool or the selection, the arrow keys move the
// selected block, Shift+F2 opens the property dialog ready for a new name; every button's
// tooltip names its keys, and an armed tool's button shows pressed.

#include <gtest/gtest.h>

#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>

#include "core/kinds.h"
#include "tests/ui/user_session.h"
#include "ui/flowdata_grid.h"

// How QTest itself delivers a key to the window's shortcuts; here with the flag a held key's
// repeats carry.
extern Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                                      Qt::KeyboardModifiers mods,
                                                      const QString& text, bool autorep,
                                                      ushort count);

namespace flow::ui {
namespace {

using testing::answerFileDialog;
using testing::answerMessageBox;
using testing::FileDialogSeen;
using testing::whenModal;

class Shortcuts : public testing::KeyboardSession {
 protected:
  QPushButton* button(const char* name) const { return window_->button(name); }

  // An ellipse at 500,400 (500 x 300) and a text block at 1500,1400, nothing selected.
  void drawTwoBlocks() {
    designer_->wf_create_oval_block(750, 550, 500, 300, "2");
    designer_->wf_create_text_block(1650, 1450, 300, 100, "2");
    clickCanvas(2000, 2400);  // the background: nothing selected
    ASSERT_EQ(object("oval_1").x, 500);
    ASSERT_EQ(object("text_1").x, 1500);
  }
};

TEST_F(Shortcuts, ToolKeysArmTheirToolAndItsButtonShowsPressedUntilEsc) {
  struct Case {
    const char* keys;
    const char* state;
    const char* button;
  };
  const Case cases[] = {{"Ctrl+1", "oval_t", "cb_1"}, {"Ctrl+2", "line_t", "cb_2"},
                        {"Ctrl+3", "rr_t", "cb_3"},   {"Ctrl+4", "r_t", "cb_8"},
                        {"Ctrl+5", "text_t", "cb_7"}, {"Ctrl+6", "p_t", "cb_11"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    key(c.keys);
    EXPECT_EQ(designer_->tool_state(), c.state);
    for (QPushButton* b : window_->buttons())
      EXPECT_EQ(b->isChecked(), b == button(c.button)) << b->objectName().toStdString();
    key("Esc");
    EXPECT_EQ(designer_->tool_state(), "");
    EXPECT_EQ(canvas_.Pointer(), "");
    EXPECT_FALSE(button(c.button)->isChecked());
  }
}

// Each kind's tool, armed by its button and by its keys: the click places a block of that kind
// under the pointer, and the tool is given back with its button.
TEST_F(Shortcuts, EachKindsButtonAndKeysPlaceItsBlockWhereClickedAndGiveTheToolBack) {
  int placed_count = 0;
  for (const Kind& kind : kinds_table()) {
    if (kind.picture_file) continue;  // asks for a file first; the picture block's tests answer it
    for (const bool by_keys : {false, true}) {
      SCOPED_TRACE(std::string(kind.prefix) + (by_keys ? " by keys" : " by button"));
      // In rows of four, apart enough that no block covers the next click.
      const int x = 600 + placed_count % 4 * 700, y = 500 + placed_count / 4 * 600;
      const std::size_t before = designer_->model().nodes().size();
      if (by_keys)
        key(std::string(kind.shortcut).c_str());
      else
        press(std::string(kind.button_caption).c_str());
      EXPECT_TRUE(button(std::string(kind.button).c_str())->isChecked());
      clickCanvas(x, y);
      EXPECT_EQ(designer_->model().nodes().size(), before + 1);
      const auto placed = designer_->model().node(designer_->model().node_at(x, y));
      ASSERT_TRUE(placed.has_value());
      EXPECT_EQ(placed->kind, &kind);
      EXPECT_EQ(designer_->tool_state(), "");
      EXPECT_FALSE(button(std::string(kind.button).c_str())->isChecked());
      ++placed_count;
    }
  }
}

TEST_F(Shortcuts, AToolButtonShowsPressedUntilTheToolIsUsed) {
  press("新建任务");
  EXPECT_TRUE(button("cb_1")->isChecked());
  press("新建任务");  // pressing it again leaves it armed, and pressed
  EXPECT_TRUE(button("cb_1")->isChecked());
  clickCanvas(800, 600);
  ASSERT_TRUE(exists("oval_1"));
  EXPECT_FALSE(button("cb_1")->isChecked());

  press("新建流向");
  EXPECT_TRUE(button("cb_2")->isChecked());
  clickCanvas(object("oval_1").x + 20, object("oval_1").y + 150);  // the start
  EXPECT_TRUE(button("cb_2")->isChecked());
  key("Esc");  // the half-picked connector is given up
  EXPECT_FALSE(button("cb_2")->isChecked());
  EXPECT_EQ(designer_->tools().start(), "");
}

TEST_F(Shortcuts, EscWithNoToolDropsTheSelection) {
  drawTwoBlocks();
  if (HasFatalFailure()) return;
  clickCanvas(520, 550);  // the ellipse, beside its caption
  ASSERT_EQ(designer_->selected_object(), "oval_1");
  ASSERT_TRUE(exists("resize_lt"));
  key("Esc");
  EXPECT_EQ(designer_->selected_object(), "");
  EXPECT_FALSE(exists("resize_lt"));
  EXPECT_EQ(object("oval_1_text").look().color, 0);
}

TEST_F(Shortcuts, ArrowKeysMoveTheSelectedBlockAndItsCaptionFollows) {
  drawTwoBlocks();
  if (HasFatalFailure()) return;
  clickCanvas(520, 550);
  ASSERT_EQ(designer_->selected_object(), "oval_1");
  struct Case {
    const char* keys;
    int dx, dy;
  };
  const Case cases[] = {{"Right", 100, 0},    {"Down", 0, 100},      {"Left", -100, 0},
                        {"Up", 0, -100},      {"Shift+Right", 4, 0}, {"Shift+Down", 0, 4},
                        {"Shift+Left", -4, 0}, {"Shift+Up", 0, -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const QPoint before(object("oval_1").x, object("oval_1").y);
    key(c.keys);
    EXPECT_EQ(object("oval_1").x, before.x() + c.dx);
    EXPECT_EQ(object("oval_1").y, before.y() + c.dy);
    EXPECT_EQ(object("oval_1_text").x, object("oval_1").x + 83);
    EXPECT_EQ(object("oval_1_text").y, object("oval_1").y + 50);
    EXPECT_EQ(object("resize_lt").x, object("oval_1").x - 20);
  }
  EXPECT_TRUE(designer_->modified());

  clickCanvas(1550, 1450);  // the text block moves by the grid step too
  ASSERT_EQ(designer_->selected_object(), "text_1");
  key("Down");
  EXPECT_EQ(object("text_1").y, 1500);

  // With nothing selected the arrows scroll the canvas, as they do in any view.
  key("Esc");
  QScrollBar* vertical = window_->canvasView()->verticalScrollBar();
  ASSERT_GT(vertical->maximum(), 0);
  const int top = vertical->value();
  key("Down");
  EXPECT_GT(vertical->value(), top);
  EXPECT_EQ(object("text_1").y, 1500);
}

// A key held down: the first press, then the repeats the keyboard sends while it stays
// down, through the same shortcut handling as the keys of a person (QTest's own way in).
void holdKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats) {
  QTest::keyPress(window, key, modifiers);
  for (int i = 0; i < repeats; ++i)
    qt_sendShortcutOverrideEvent(window, 0, key, modifiers, QString(), true, 1);
  QTest::keyRelease(window, key, modifiers);
  QCoreApplication::processEvents();
}

TEST_F(Shortcuts, HeldDownOnlyMovesZoomsAndScrollsRepeatUndoAndDeleteActOnce) {
  drawTwoBlocks();
  if (HasFatalFailure()) return;
  designer_->wf_create_r_block(2750, 550, 500, 300, "2");
  clickCanvas(2000, 2400);
  const std::size_t steps = canvas_.HistorySteps();
  holdKey(window_.get(), Qt::Key_Z, Qt::ControlModifier, 5);
  EXPECT_FALSE(exists("r_1")) << "the last step is taken back";
  EXPECT_TRUE(exists("text_1")) << "one undo, however long Ctrl+Z is held";
  EXPECT_TRUE(exists("oval_1"));
  ASSERT_TRUE(canvas_.CanRedo());
  holdKey(window_.get(), Qt::Key_Y, Qt::ControlModifier, 5);
  EXPECT_FALSE(canvas_.CanRedo());
  EXPECT_EQ(canvas_.HistorySteps(), steps);

  clickCanvas(520, 550);
  ASSERT_EQ(designer_->selected_object(), "oval_1");
  holdKey(window_.get(), Qt::Key_Delete, Qt::NoModifier, 5);
  EXPECT_FALSE(exists("oval_1"));
  EXPECT_TRUE(exists("text_1")) << "one deletion, however long Delete is held";
  EXPECT_TRUE(exists("r_1"));

  // The keys that move or zoom go on while held.
  clickCanvas(1550, 1450);
  ASSERT_EQ(designer_->selected_object(), "text_1");
  const int y = object("text_1").y;
  holdKey(window_.get(), Qt::Key_Down, Qt::NoModifier, 3);
  EXPECT_EQ(object("text_1").y, y + 4 * designer_->grid_size());
  const float zoom = window_->canvasView()->zoom();
  holdKey(window_.get(), Qt::Key_Minus, Qt::ControlModifier, 2);
  EXPECT_LT(window_->canvasView()->zoom(), zoom * 0.7f) << "three steps out";
}

TEST_F(Shortcuts, ShiftF2OpensThePropertyDialogWithTheNameReadyToBeTypedOver) {
  drawTwoBlocks();
  if (HasFatalFailure()) return;
  clickCanvas(520, 550);
  for (const char* keys : {"Shift+F2"}) {
    SCOPED_TRACE(keys);
    QString focused, selected;
    whenModal([&](QWidget* dialog) {
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("mle_text"));
      if (!name) return;
      // Where the dialog puts the keyboard focus when it becomes active.
      focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
      selected = name->selectedText();
      QTest::keyClicks(name, QString::fromUtf8(keys));  // types over the selected name
      QTest::keyClick(name, Qt::Key_Return);           // the default button: OK
      if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();  // never left hanging
    });
    const QString before = QString::fromStdString(object("oval_1_text").text);
    key(keys);
    EXPECT_EQ(focused, QStringLiteral("mle_text"));
    EXPECT_EQ(selected, before);  // the whole name, so typing replaces it
    EXPECT_EQ(object("oval_1_text").text, keys);
  }
}

TEST_F(Shortcuts, CtrlNAsksTheNewFlowQuestionOfItsButton) {
  drawTwoBlocks();
  if (HasFatalFailure()) return;
  designer_->wf_set_modified(true);
  QString asked;
  answerMessageBox(QMessageBox::Cancel, &asked);
  key("Ctrl+N");
  EXPECT_EQ(asked, QStringLiteral("当前流程已有修改, 是否需要保存? "));
  EXPECT_TRUE(exists("oval_1"));

  answerMessageBox(QMessageBox::No);
  key("Ctrl+N");
  EXPECT_FALSE(exists("oval_1"));
}

TEST_F(Shortcuts, SaveKeysOpenAndSaveAgainWithoutADialog) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const testing::InFolder inDir(dir.path());
  drawTwoBlocks();
  if (HasFatalFailure()) return;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("流程.PSR"));

  // Ctrl+S on a drawing without a file asks for its name, as 保存 does.
  FileDialogSeen seen;
  answerFileDialog(QStringLiteral("流程"), &seen);
  key("Ctrl+S");
  EXPECT_EQ(seen.title, QStringLiteral("保存文件"));
  ASSERT_TRUE(QFileInfo::exists(file));
  EXPECT_FALSE(designer_->modified());

  // Once it has one, Ctrl+S writes it again without a dialog.
  designer_->wf_create_rr_block(800, 2000, 500, 200, "2");
  ASSERT_TRUE(designer_->modified());
  seen = {};
  answerFileDialog(QStringLiteral("不该出现"), &seen);
  key("Ctrl+S");
  EXPECT_FALSE(designer_->modified());
  engine::Canvas saved;
  ASSERT_EQ(saved.SetDataObject(file.toStdString()), "");
  EXPECT_NE(saved.Find("rr_1"), nullptr);

  // Ctrl+Shift+S always asks (the dialog left waiting above takes this one).
  key("Ctrl+Shift+S");
  EXPECT_EQ(seen.title, QStringLiteral("保存文件"));
  EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("不该出现.PSR"))));

  // Ctrl+O opens through the open dialog.
  key("Ctrl+N");
  ASSERT_FALSE(exists("oval_1"));
  answerFileDialog(QStringLiteral("流程.PSR"), &seen);
  key("Ctrl+O");
  EXPECT_EQ(seen.title, QStringLiteral("选择文件"));
  EXPECT_TRUE(exists("oval_1"));
}

TEST_F(Shortcuts, CtrlQClosesTheWindowThroughTheCloseQuestion) {
  drawTwoBlocks();
  if (HasFatalFailure()) return;
  designer_->wf_set_modified(true);
  QString asked;
  answerMessageBox(QMessageBox::Cancel, &asked);
  key("Ctrl+Q");
  EXPECT_EQ(asked, QStringLiteral("当前窗口已有修改, 是否需要保存? "));
  EXPECT_TRUE(window_->isVisible());

  answerMessageBox(QMessageBox::No);
  key("Ctrl+Q");
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(Shortcuts, F5ParsesTheDrawingAndCtrlGTogglesTheGrid) {
  drawTwoBlocks();
  if (HasFatalFailure()) return;
  key("F5");
  EXPECT_TRUE(window_->flowDataGrid()->isVisible());
  EXPECT_EQ(designer_->dw_1().rows().RowCount(), 2);
  window_->flowDataGrid()->close();
  ASSERT_TRUE(testing::giveKeyboardTo(window_.get()));

  key("Ctrl+G");
  EXPECT_TRUE(designer_->grid_shown());
  EXPECT_TRUE(exists("grid_line1"));
  key("Ctrl+G");
  EXPECT_FALSE(designer_->grid_shown());
}

TEST_F(Shortcuts, EveryButtonHasATooltipThatNamesItsKeys) {
  for (QPushButton* b : window_->buttons())
    EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
  int named = 0;
  for (QShortcut* shortcut : window_->findChildren<QShortcut*>()) {
    const QString owner = shortcut->property("tooltipOf").toString();
    if (owner.isEmpty()) continue;
    QPushButton* b = button(owner.toUtf8().constData());
    ASSERT_NE(b, nullptr) << owner.toStdString();
    EXPECT_TRUE(b->toolTip().contains(shortcut->key().toString(QKeySequence::NativeText)))
        << b->toolTip().toStdString();
    ++named;
  }
  EXPECT_GE(named, 12);
  // Saving to the drawing's own file has no button: the tooltip of 保存 tells of it.
  EXPECT_TRUE(button("cb_5")->toolTip().contains(QStringLiteral("Ctrl+S")));
  EXPECT_TRUE(button("cb_9")->toolTip().contains(QStringLiteral("右键")));
}

}  // namespace
}  // namespace flow::ui
