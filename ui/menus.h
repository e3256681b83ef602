#pragma once
// Popup menus built from the designer's menu data.

#include <QMenu>
#include <memory>
#include <string>

#include "platform/menu_model.h"

namespace flow::ui {

// A QMenu holding the entries of `popup` (its items; each item with items is a submenu).
// Separators are items captioned "-"; hidden items stay in the menu as invisible actions;
// checked items carry a check mark. Every action's objectName is the item's name.
std::unique_ptr<QMenu> buildMenu(const MenuItem& popup, QWidget* parent = nullptr);

// The item name carried by an action of a built menu ("" for none).
std::string menuItemName(const QAction* action);

}  // namespace flow::ui
