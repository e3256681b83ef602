#pragma once
// A popup menu as plain data: the designer builds it, the window system shows it.

#include <string>
#include <vector>

namespace flow {

struct MenuItem {
  std::string name;     // m_text_dialog, m_bend0, ...
  std::string caption;  // "-" is a separator
  bool visible = true;
  bool checked = false;
  std::vector<MenuItem> items;  // submenu

  bool isSeparator() const { return caption == "-"; }
};

}  // namespace flow
