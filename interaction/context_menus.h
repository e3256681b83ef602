#pragma once
// The two popup menus of the canvas: the text menu for blocks and captions, the line menu for
// connector segments. A menu is built fresh for every right-button press with its default
// visibility and check marks; the item the user picks runs its clicked handler, which records
// the item's action word in `action` for the window to act on.

#include <string>
#include <string_view>

#include "platform/menu_model.h"

namespace flow {

// The caption of the item named `name` in `popup` (without trailing blanks), "" for a name the
// popup does not have: what a step done from the menu is named after.
std::string item_caption(MenuItem& popup, std::string_view name);

class m_flow_design_text {
 public:
  m_flow_design_text();

  std::string action;
  MenuItem m_text_options;  // top item "Text Options"; its submenu is the popup

  // An item of the popup by name (m_text_dialog, m_box, ...); throws std::out_of_range for a
  // name the menu does not have.
  MenuItem& item(std::string_view name);
  // The clicked handler of the named item: an item with an action word stores it in `action`;
  // separators, submenu headers and unknown names leave `action` as it is.
  void clicked(std::string_view item_name);
};

class m_flow_design_line {
 public:
  m_flow_design_line();

  std::string action;
  MenuItem m_linestyles;  // top item "line styles"; its submenu is the popup

  MenuItem& item(std::string_view name);
  void clicked(std::string_view item_name);
  // The clicked handler of the menu object itself.
  void clicked();
};

}  // namespace flow
