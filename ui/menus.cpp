#include "ui/menus.h"

namespace flow::ui {
namespace {

void addItems(QMenu& menu, const MenuItem& parent) {
  for (const MenuItem& item : parent.items) {
    QAction* action = nullptr;
    if (item.isSeparator()) {
      action = menu.addSeparator();
    } else if (!item.items.empty()) {
      QMenu* submenu = menu.addMenu(QString::fromStdString(item.caption));
      submenu->setObjectName(QString::fromStdString(item.name));
      addItems(*submenu, item);
      action = submenu->menuAction();
    } else {
      action = menu.addAction(QString::fromStdString(item.caption));
      action->setCheckable(item.checked);
      action->setChecked(item.checked);
    }
    action->setObjectName(QString::fromStdString(item.name));
    action->setVisible(item.visible);
  }
}

}  // namespace

std::unique_ptr<QMenu> buildMenu(const MenuItem& popup, QWidget* parent) {
  auto menu = std::make_unique<QMenu>(QString::fromStdString(popup.caption), parent);
  menu->setObjectName(QString::fromStdString(popup.name));
  addItems(*menu, popup);
  return menu;
}

std::string menuItemName(const QAction* action) {
  return action ? action->objectName().toStdString() : std::string();
}

}  // namespace flow::ui
