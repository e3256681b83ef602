// The menu bar as a person uses it: each menu opened by a click on its title, each item
// clicked, and what the item did; every command of the button column has an item, and every
// item shows the keys that do the same.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/object_kinds.h"
#include "engine/object_box.h"
#include "tests/ui/user_session.h"
#include "ui/canvas_view.h"
#include "ui/file_history.h"
#include "ui/flowdata_grid.h"
#include "ui/shortcuts.h"

namespace flow::ui {
namespace {

using testing::whenModal;

// The text of a menu item as it reads, without its keys.
QString labelOf(const QAction* action) { return action->text().section(QLatin1Char('\t'), 0, 0); }
QString keysOf(const QAction* action) { return action->text().section(QLatin1Char('\t'), 1); }

class MenuBar : public testing::KeyboardSession {
 protected:
  QMenu* menuHolding(const QString& item) const {
    for (QMenu* menu : window_->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
      if (menu->findChild<QAction*>(item, Qt::FindDirectChildrenOnly)) return menu;
    return nullptr;
  }

  // Opens the menu holding the item `item` with a click on its title, and clicks the item.
  // A missing item stops the test.
  void choose(const char* item) {
    QMenu* menu = menuHolding(QString::fromUtf8(item));
    flow::testing::require(menu != nullptr, std::string("no menu item ") + item);
    QAction* action = menu->findChild<QAction*>(QString::fromUtf8(item), Qt::FindDirectChildrenOnly);
    QMenuBar* bar = window_->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    flow::testing::require(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000),
                           std::string("the menu of ") + item + " did not open");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    settle();
  }

  // An ellipse at 500,400 (500 x 300), selected; its name in ellipse_ (a new drawing does not
  // start the names again).
  void drawSelectedEllipse() {
    designer_->wf_create_oval_block(750, 550, 500, 300, "2");
    ellipse_ = designer_->placing().last_block(NodeKind::Ellipse);
    clickCanvas(2000, 2400);
    clickCanvas(600, 500);
    flow::testing::require(kinds::shape_or_self(designer_->selected_object()) == ellipse_,
                           "the ellipse is selected, not '" + designer_->selected_object() + "'");
  }

  // The modal window that comes up next, by object name; it is closed at once.
  void expectModal(QString* seen) {
    whenModal([seen](QWidget* modal) {
      *seen = modal->objectName();
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    });
  }

  // Two rectangles joined first to second, the second at (dx, dy) units from the first; their
  // names in first_ and second_.
  void drawJoinedPair(int dx, int dy) {
    designer_->wf_create_r_block(1000, 1000, 517, 244, "2");
    first_ = designer_->placing().last_block(NodeKind::Rectangle);
    designer_->wf_create_r_block(1000 + dx, 1000 + dy, 517, 244, "2");
    second_ = designer_->placing().last_block(NodeKind::Rectangle);
    designer_->wf_draw_line(first_, second_, 0, 0, 0);
    designer_->ue_cancelselect();
    settle();
  }

  QTemporaryDir folder_;
  std::string ellipse_;
  std::string first_, second_;
};

TEST_F(MenuBar, EveryItemDoesWhatItsCommandDoes) {
  struct Case {
    const char* item;
    std::function<void()> before;  // sets the stage
    std::function<void()> check;   // what the item did
  };
  QString modal;
  auto shows = [&](const char* name) {
    return [&modal, name] { EXPECT_EQ(modal, QString::fromUtf8(name)); };
  };
  auto arms = [this](const char* state) {
    return [this, state] { EXPECT_EQ(designer_->tool_state(), state); };
  };
  auto expectingModal = [&] { expectModal(&modal); };
  auto selected = [this] { drawSelectedEllipse(); };
  auto movedTo = [this](int x, int y) {
    return [this, x, y] {
      EXPECT_EQ(object(ellipse_).x, x);
      EXPECT_EQ(object(ellipse_).y, y);
    };
  };
  const std::string ownFile = folder_.filePath(QStringLiteral("菜单.PSR")).toStdString();
  const Case cases[] = {
      {"menu_new_flow", [&] { drawSelectedEllipse(); designer_->wf_set_modified(false); },
       [this] { EXPECT_FALSE(exists(ellipse_)); }},
      {"menu_open", expectingModal, shows("open_dialog")},
      {"menu_save",
       [&] {
         drawSelectedEllipse();
         testing::answerFileDialog(QString::fromStdString(ownFile));
         designer_->ue_save();
         ASSERT_EQ(designer_->file_name(), ownFile);
         designer_->wf_create_rr_block(1750, 550, 500, 300, "2");
       },
       [&] {
         QFile file(QString::fromStdString(ownFile));
         ASSERT_TRUE(file.open(QIODevice::ReadOnly));
         EXPECT_TRUE(file.readAll().contains("rr_1"));
         EXPECT_FALSE(designer_->modified());
       }},
      {"menu_save_as", expectingModal, shows("save_dialog")},
      {"menu_export", expectingModal, shows("export_dialog")},
      {"menu_export_bpmn", expectingModal, shows("export_dialog")},
      {"menu_print", expectingModal, shows("print_dialog")},
      {"menu_print_preview", expectingModal, shows("print_preview")},
      {"menu_undo", selected, [this] { EXPECT_FALSE(exists(ellipse_)); }},
      {"menu_delete", selected, [this] { EXPECT_FALSE(exists(ellipse_)); }},
      {"menu_type_over", selected,
       [this] {
         EXPECT_TRUE(window_->canvasView()->typing()) << "the name is typed where it stands";
         window_->canvasView()->cancelTyping();
       }},
      {"menu_edit", [&] { drawSelectedEllipse(); expectModal(&modal); }, shows("w_flow_design_text")},
      {"menu_escape", selected, [this] { EXPECT_EQ(designer_->selected_object(), ""); }},
      {"menu_oval_t", nullptr, arms("oval_t")},
      {"menu_line_t", nullptr, arms("line_t")},
      {"menu_rr_t", nullptr, arms("rr_t")},
      {"menu_r_t", nullptr, arms("r_t")},
      {"menu_text_t", nullptr, arms("text_t")},
      {"menu_p_t", nullptr, arms("p_t")},
      {"menu_dec_t", nullptr, arms("dec_t")},
      {"menu_zoom_in", nullptr, [this] { EXPECT_FLOAT_EQ(window_->canvasView()->zoom(), 1.25f); }},
      {"menu_zoom_out", nullptr, [this] { EXPECT_FLOAT_EQ(window_->canvasView()->zoom(), 0.8f); }},
      {"menu_zoom_reset", [this] { window_->canvasView()->zoomIn(); },
       [this] { EXPECT_FLOAT_EQ(window_->canvasView()->zoom(), 1.0f); }},
      {"menu_zoom_fit", selected, [this] { EXPECT_GT(window_->canvasView()->zoom(), 1.0f); }},
      {"menu_grid", nullptr, [this] { EXPECT_TRUE(designer_->grid_shown()); }},
      {"menu_parse", selected, [this] { EXPECT_TRUE(window_->flowDataGrid()->isVisible()); }},
      // Side by side, then laid out top to bottom; one above the other, then left to right.
      {"menu_tidy_layout", [this] { drawJoinedPair(3000, 0); },
       [this] {
         EXPECT_LE(engine::FootprintOf(object(first_)).bottom, engine::FootprintOf(object(second_)).top);
       }},
      {"menu_tidy_layout_across", [this] { drawJoinedPair(0, 3000); },
       [this] {
         EXPECT_LE(engine::FootprintOf(object(first_)).right, engine::FootprintOf(object(second_)).left);
       }},
      {"menu_move_left", selected, movedTo(400, 400)},
      {"menu_move_right", selected, movedTo(600, 400)},
      {"menu_move_up", selected, movedTo(500, 300)},
      {"menu_move_down", selected, movedTo(500, 500)},
      {"menu_nudge_left", selected, movedTo(496, 400)},
      {"menu_nudge_right", selected, movedTo(504, 400)},
      {"menu_nudge_up", selected, movedTo(500, 396)},
      {"menu_nudge_down", selected, movedTo(500, 404)},
      {"menu_help_keys", nullptr,
       [this] {
         auto* table = window_->findChild<QDialog*>(QStringLiteral("shortcut_table"));
         ASSERT_NE(table, nullptr);
         EXPECT_TRUE(table->isVisible());
         table->close();
       }},
      {"menu_about", expectingModal, shows("about_dialog")},
      {"menu_quit", nullptr, [this] { EXPECT_FALSE(window_->isVisible()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each item on a fresh drawing, in a window that shows.
    designer_->wf_set_modified(false);
    designer_->wf_new_flow();
    window_->canvasView()->resetZoom();
    if (designer_->grid_shown()) designer_->ue_toggle_grid(0);
    window_->flowDataGrid()->close();
    designer_->ue_escape();
    window_->show();
    modal.clear();
    if (c.before) c.before();
    choose(c.item);
    c.check();
  }
}

TEST_F(MenuBar, RedoMakesAgainWhatUndoTookBackAndBothNameTheStep) {
  designer_->wf_create_oval_block(750, 550, 500, 300, "2");
  QMenu* edit = window_->menuBar()->findChild<QMenu*>(QStringLiteral("menu_edit"));
  ASSERT_NE(edit, nullptr);
  QAction* undo = edit->findChild<QAction*>(QStringLiteral("menu_undo"));
  QAction* redo = edit->findChild<QAction*>(QStringLiteral("menu_redo"));
  choose("menu_undo");
  ASSERT_FALSE(exists("oval_1"));
  QMetaObject::invokeMethod(edit, "aboutToShow");  // as the menu reads its items when it opens
  EXPECT_FALSE(undo->isEnabled()) << "nothing more to take back";
  EXPECT_TRUE(redo->isEnabled());
  EXPECT_TRUE(labelOf(redo).startsWith(QStringLiteral("重做："))) << labelOf(redo).toStdString();
  choose("menu_redo");
  EXPECT_TRUE(exists("oval_1"));
  QMetaObject::invokeMethod(edit, "aboutToShow");
  EXPECT_TRUE(labelOf(undo).startsWith(QStringLiteral("撤销："))) << labelOf(undo).toStdString();
}

TEST_F(MenuBar, AnArmedToolAndTheShownGridCarryACheckMark) {
  QMenu* edit = window_->menuBar()->findChild<QMenu*>(QStringLiteral("menu_edit"));
  QMenu* view = window_->menuBar()->findChild<QMenu*>(QStringLiteral("menu_view"));
  ASSERT_TRUE(edit && view);
  choose("menu_rr_t");
  choose("menu_grid");
  // The marks are read each time a menu opens.
  for (QMenu* menu : {edit, view}) {
    QMetaObject::invokeMethod(menu, "aboutToShow");
  }
  EXPECT_TRUE(edit->findChild<QAction*>(QStringLiteral("menu_rr_t"))->isChecked());
  EXPECT_FALSE(edit->findChild<QAction*>(QStringLiteral("menu_oval_t"))->isChecked());
  EXPECT_TRUE(view->findChild<QAction*>(QStringLiteral("menu_grid"))->isChecked());
  clickCanvas(1500, 1500);  // the tool is used: a round rectangle is placed
  ASSERT_EQ(designer_->tool_state(), "");
  choose("menu_grid");
  QMetaObject::invokeMethod(edit, "aboutToShow");
  QMetaObject::invokeMethod(view, "aboutToShow");
  EXPECT_FALSE(edit->findChild<QAction*>(QStringLiteral("menu_rr_t"))->isChecked());
  EXPECT_FALSE(view->findChild<QAction*>(QStringLiteral("menu_grid"))->isChecked());
}

TEST_F(MenuBar, EveryButtonHasAnItemAndEveryItemShowsItsKeys) {
  QStringList buttonsWithItems;
  QStringList commandsWithItems;
  int items = 0;
  for (QMenu* menu : window_->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
    for (QAction* action : menu->actions()) {
      if (action->isSeparator() || action->menu()) continue;
      ++items;
      const QByteArray command = action->objectName().mid(5).toUtf8();  // after "menu_"
      SCOPED_TRACE(action->objectName().toStdString());
      if (command == "about") continue;  // the one item of the menus alone
      commandsWithItems << QString::fromUtf8(command);
      EXPECT_FALSE(keysOf(action).isEmpty()) << action->text().toStdString();
      EXPECT_EQ(keysOf(action), commandKeysText(command.constData()));
      if (const QString button = commandButton(command.constData()); !button.isEmpty())
        buttonsWithItems << button;
    }
  }
  EXPECT_GE(items, 30);
  for (QPushButton* button : window_->buttons())
    EXPECT_TRUE(buttonsWithItems.contains(button->objectName())) << button->text().toStdString();
  // Keys alone are hard to find: every command of the keyboard has its item too.
  for (const QString& command : commandIds())
    EXPECT_TRUE(commandsWithItems.contains(command)) << "no menu item runs " << command.toStdString();
  // The five menus in their order, each with its Alt key.
  QStringList titles;
  for (QAction* menu : window_->menuBar()->actions()) titles << menu->text();
  EXPECT_EQ(titles, (QStringList{"文件(&F)", "编辑(&E)", "视图(&V)", "排列(&A)", "帮助(&H)"}));
}

TEST_F(MenuBar, RecentFilesAreListedUnderFileAndOneChosenOpens) {
  FileHistory().clear();
  const QString path = folder_.filePath(QStringLiteral("最近.PSR"));
  designer_->wf_create_oval_block(750, 550, 500, 300, "2");
  testing::answerFileDialog(path);
  designer_->ue_save();
  ASSERT_EQ(designer_->file_name(), path.toStdString());
  designer_->wf_new_flow();
  QMenu* recent = window_->menuBar()->findChild<QMenu*>(QStringLiteral("menu_recent"));
  ASSERT_NE(recent, nullptr);
  QMetaObject::invokeMethod(recent, "aboutToShow");
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_TRUE(recent->actions().front()->text().contains(QStringLiteral("最近.PSR")));
  recent->actions().front()->trigger();
  settle();
  EXPECT_EQ(designer_->file_name(), path.toStdString());
  EXPECT_TRUE(exists("oval_1"));
}

TEST_F(MenuBar, TheShortcutTableListsEveryKeyOfTheWindow) {
  key("F1");
  auto* table = window_->findChild<QDialog*>(QStringLiteral("shortcut_table"));
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->isVisible());
  auto* rows = table->findChild<QTableWidget*>(QStringLiteral("shortcut_rows"));
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->rowCount(), int(keyListing().size()));
  QStringList keys;
  for (int row = 0; row < rows->rowCount(); ++row) {
    keys << rows->item(row, 0)->text();
    EXPECT_FALSE(rows->item(row, 1)->text().isEmpty()) << keys.back().toStdString();
  }
  for (const char* expected : {"Ctrl+S", "Ctrl+1", "F5", "Ctrl+Shift+0", "Esc"})
    EXPECT_TRUE(keys.contains(QString::fromUtf8(expected))) << expected;
  // A second request shows the same window again.
  key("F1");
  EXPECT_EQ(window_->findChildren<QDialog*>(QStringLiteral("shortcut_table")).size(), 1);
  table->close();
}

TEST_F(MenuBar, AboutNamesTheProgramItsVersionAndBothLicences) {
  QString text;
  whenModal([&](QWidget* modal) {
    if (auto* label = modal->findChild<QLabel*>(QStringLiteral("about_text"))) text = label->text();
    static_cast<QDialog*>(modal)->reject();
  });
  choose("menu_about");
  EXPECT_TRUE(text.contains(QStringLiteral("流程设计器"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral(FLOW_VERSION)));
  EXPECT_TRUE(text.contains(QString::fromLatin1(qVersion())));
  EXPECT_TRUE(text.contains(QStringLiteral("本程序的许可")));
  EXPECT_TRUE(text.contains(QStringLiteral("LGPL")));
}

}  // namespace
}  // namespace flow::ui
