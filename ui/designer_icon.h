#pragma once
// The designer's icon (desktop/flowdesigner.svg, built in as a resource): the one the desktop
// entry names, carried by the main window and its dialogs.

#include <QIcon>

namespace flow::ui {

inline QIcon designerIcon() { return QIcon(QStringLiteral(":/icons/flowdesigner.svg")); }

}  // namespace flow::ui
