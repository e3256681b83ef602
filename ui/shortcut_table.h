#pragma once
// 帮助 > 快捷键: the window's keys in a table of their own, made from the keyboard table, so
// that it lists every key the window answers and nothing else.

namespace flow::ui {

class MainWindow;

// Shows the table beside `window` (not modal: the user can keep it open while drawing); a
// second request brings the open one to the front.
void showShortcutTable(MainWindow& window);

}  // namespace flow::ui
