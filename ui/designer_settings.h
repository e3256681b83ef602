#pragma once
// The designer's own settings file (~/.config/flowdesigner/flowdesigner.conf on Linux): the
// recent files, the last folder, where the window was.

#include <QSettings>

namespace flow::ui {

inline QSettings designerSettings() {
  return QSettings(QStringLiteral("flowdesigner"), QStringLiteral("flowdesigner"));
}

}  // namespace flow::ui
