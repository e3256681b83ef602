#pragma once
// The buttons 撤销 and 重做 follow the drawing's history.

namespace flow::ui {

class MainWindow;

// Each is enabled while there is a step for it to take back (make again), and its tooltip
// names that step and the keys that press it.
void showHistoryButtons(MainWindow& window);

}  // namespace flow::ui
