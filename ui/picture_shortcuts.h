#pragma once
// The keys of 导出 and 打印: Ctrl+E exports, Ctrl+P prints, Shift+Ctrl+P shows the print
// preview.

#include "app/designer.h"

class QWidget;

namespace flow::ui {

void addPictureShortcuts(QWidget& window, w_flow_design& designer);

}  // namespace flow::ui
