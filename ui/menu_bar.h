#pragma once
// The window's menu bar (文件, 编辑, 视图, 排列, 帮助), made from one table. An item names a
// command of the keyboard table (shortcuts.cpp), so it runs what the keys run and shows the
// keys beside it; a new command is a row of each table.

namespace flow::ui {

class MainWindow;

// Fills the menu bar of `window`. Each menu is named "menu_<title>" ("menu_file", ...), each
// item "menu_<command>"; an item is enabled and checked as its button is (a tool button
// shows its tool armed) each time its menu opens.
void installMenuBar(MainWindow& window);

}  // namespace flow::ui
