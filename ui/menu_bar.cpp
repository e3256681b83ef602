#include "ui/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <string_view>

#include "app/designer.h"
#include "core/kinds.h"
#include "ui/about_dialog.h"
#include "ui/main_window.h"
#include "ui/recent_files_menu.h"
#include "ui/shortcuts.h"

namespace flow::ui {
namespace {

using Own = void (*)(MainWindow&);
using Fill = void (*)(MainWindow&, QMenu&);
using Chosen = void (*)(MainWindow&, QAction*);
using Checked = bool (*)(const MainWindow&);
using Label = QString (*)(const MainWindow&);

struct Menu {
  const char* id;     // "menu_<id>"
  const char* title;  // with its Alt key
};

constexpr Menu kMenus[] = {
    {"file", "文件(&F)"}, {"edit", "编辑(&E)"}, {"view", "视图(&V)"},
    {"arrange", "排列(&A)"}, {"help", "帮助(&H)"},
};

struct Item {
  const char* menu;      // the id of its menu
  const char* label;     // "-": a separator
  const char* command;   // a command of the keyboard table, or the item's own name
  Own own = nullptr;     // what an item of the menus alone does
  Fill fill = nullptr;   // a submenu, filled each time it opens
  Chosen chosen = nullptr;  // what the choice of an entry of the submenu does
  Checked checked = nullptr;  // shows a check mark while true
  Label now = nullptr;   // the label while it says more than `label` (empty: `label`)
};

QString undoStep(const MainWindow& w) { return QString::fromStdString(w.designer().wf_undo_tip()); }
QString redoStep(const MainWindow& w) { return QString::fromStdString(w.designer().wf_redo_tip()); }
bool gridShown(const MainWindow& w) { return w.designer().grid_shown(); }
void recentFiles(MainWindow& w, QMenu& menu) { w.recentFiles()->fillMenu(menu); }
void openRecentFile(MainWindow& w, QAction* chosen) { w.recentFiles()->openChosen(chosen); }
void about(MainWindow& w) { showAboutDialog(&w); }

// The row that stands for an item per tool, each captioned as its button (a kind's row says
// the tools; shortcuts.h lists them).
constexpr const char* kEveryTool = "tools";

// In menu order. Labels end in "…" where the command asks something before it acts.
const Item kItems[] = {
    {"file", "新建流程", "new_flow"},
    {"file", "打开…", "open"},
    {"file", "最近打开的文件", "recent", nullptr, &recentFiles, &openRecentFile},
    {"file", "-", ""},
    {"file", "保存", "save"},
    {"file", "另存为…", "save_as"},
    {"file", "-", ""},
    {"file", "导出…", "export"},
    {"file", "导出 BPMN…", "export_bpmn"},
    {"file", "-", ""},
    {"file", "打印…", "print"},
    {"file", "打印预览…", "print_preview"},
    {"file", "-", ""},
    {"file", "退出", "quit"},

    {"edit", "撤销", "undo", nullptr, nullptr, nullptr, nullptr, &undoStep},
    {"edit", "重做", "redo", nullptr, nullptr, nullptr, nullptr, &redoStep},
    {"edit", "-", ""},
    {"edit", "删除", "delete"},
    {"edit", "在原处编辑名称或条件", "type_over"},
    {"edit", "名称和描述或条件…", "edit"},
    {"edit", "取消选择", "escape"},
    {"edit", "-", ""},
    {"edit", "", kEveryTool},
    {"edit", "新建泳道", "new_lane"},

    {"view", "放大", "zoom_in"},
    {"view", "缩小", "zoom_out"},
    {"view", "实际大小", "zoom_reset"},
    {"view", "显示整个流程图", "zoom_fit"},
    {"view", "-", ""},
    {"view", "显示网格", "grid", nullptr, nullptr, nullptr, &gridShown},
    {"view", "-", ""},
    {"view", "解析数据", "parse"},

    {"arrange", "整理布局（从上到下）", "tidy_layout"},
    {"arrange", "整理布局（从左到右）", "tidy_layout_across"},
    {"arrange", "-", ""},
    {"arrange", "左移一格", "move_left"},
    {"arrange", "右移一格", "move_right"},
    {"arrange", "上移一格", "move_up"},
    {"arrange", "下移一格", "move_down"},
    {"arrange", "-", ""},
    {"arrange", "左移一个像素", "nudge_left"},
    {"arrange", "右移一个像素", "nudge_right"},
    {"arrange", "上移一个像素", "nudge_up"},
    {"arrange", "下移一个像素", "nudge_down"},

    {"help", "快捷键", "help_keys"},
    {"help", "-", ""},
    {"help", "关于流程设计器", "about", &about},
};

const char* kItemRow = "menuRow";       // the action's index into kItems
const char* kItemCommand = "menuCommand";  // the command it runs

// The label with the keys after a tab, which the menu shows in its column of keys. The keys
// stay the keyboard table's: a shortcut of the action's own would take them from it.
QString shownText(const QString& label, const QByteArray& command) {
  const QString keys = commandKeysText(command.constData());
  return keys.isEmpty() ? label : label + QLatin1Char('\t') + keys;
}

// What the item's button and the designer show now.
void refreshItem(MainWindow& window, QAction& action, const Item& item, const QByteArray& command) {
  if (const QString name = commandButton(command.constData()); !name.isEmpty()) {
    if (const QPushButton* button = window.button(name.toUtf8().constData())) {
      action.setEnabled(button->isEnabled());
      // An armed tool shows a check mark; the others show none at all.
      if (button->isCheckable()) {
        action.setCheckable(true);
        action.setChecked(button->isChecked());
        action.setCheckable(button->isChecked());
      }
    }
  }
  if (item.checked) {
    action.setCheckable(true);
    action.setChecked(item.checked(window));
  }
  if (item.now) {
    const QString now = item.now(window);
    action.setText(shownText(now.isEmpty() ? QString::fromUtf8(item.label) : now, command));
  }
}

void addSubmenu(MainWindow& window, QMenu& menu, const Item& item) {
  QMenu* submenu = menu.addMenu(QString::fromUtf8(item.label));
  submenu->setObjectName(QStringLiteral("menu_") + QString::fromUtf8(item.command));
  const Fill fill = item.fill;
  QObject::connect(submenu, &QMenu::aboutToShow, submenu, [&window, submenu, fill] {
    submenu->clear();
    fill(window, *submenu);
  });
  const Chosen chosen = item.chosen;
  QObject::connect(submenu, &QMenu::triggered, &window,
                   [&window, chosen](QAction* action) { chosen(window, action); });
}

void addAction(MainWindow& window, QMenu& menu, std::size_t row, const QString& label,
               const QByteArray& command) {
  QAction* action = menu.addAction(shownText(label, command));
  action->setObjectName(QStringLiteral("menu_") + QString::fromUtf8(command));
  action->setProperty(kItemRow, qulonglong(row));
  action->setProperty(kItemCommand, command);
  const Own own = kItems[row].own;
  QObject::connect(action, &QAction::triggered, &window, [&window, own, command] {
    if (own)
      own(window);
    else
      runCommand(window, command.constData());
  });
}

// One item per tool, captioned as its button; one that asks for a file first ends in "…".
void addTools(MainWindow& window, QMenu& menu, std::size_t row) {
  for (const QString& id : toolCommands()) {
    const QByteArray command = id.toUtf8();
    const QString name = commandButton(command.constData());
    const QPushButton* button = window.button(name.toUtf8().constData());
    if (!button) continue;
    const Kind* kind = kind_of_tool(command.toStdString());
    addAction(window, menu, row, button->text() + (kind && kind->picture_file ? QStringLiteral("…") : QString()),
              command);
  }
}

void addItem(MainWindow& window, QMenu& menu, std::size_t row) {
  const Item& item = kItems[row];
  if (std::string_view(item.label) == "-")
    menu.addSeparator();
  else if (std::string_view(item.command) == kEveryTool)
    addTools(window, menu, row);
  else if (item.fill)
    addSubmenu(window, menu, item);
  else
    addAction(window, menu, row, QString::fromUtf8(item.label), QByteArray(item.command));
}

}  // namespace

void installMenuBar(MainWindow& window) {
  QMenuBar* bar = window.menuBar();
  for (const Menu& entry : kMenus) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(entry.title));
    menu->setObjectName(QStringLiteral("menu_") + QString::fromUtf8(entry.id));
    for (std::size_t row = 0; row < std::size(kItems); ++row)
      if (std::string_view(kItems[row].menu) == entry.id) addItem(window, *menu, row);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&window, menu] {
      for (QAction* action : menu->actions()) {
        const QVariant row = action->property(kItemRow);
        if (row.isValid())
          refreshItem(window, *action, kItems[row.toULongLong()],
                      action->property(kItemCommand).toByteArray());
      }
    });
  }
}

}  // namespace flow::ui
