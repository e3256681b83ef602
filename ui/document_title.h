#pragma once
// The main window's title names the drawing's own file: "<file name> - 流程设计器", or
// "未命名 - 流程设计器" for a drawing that has no file yet. It starts with Qt's "[*]"
// placeholder, which shows as "*" while the window is marked modified.

#include <QString>
#include <string_view>

namespace flow::ui {

QString documentWindowTitle(std::string_view file);

}  // namespace flow::ui
