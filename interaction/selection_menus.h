#pragma once
// The menus of many blocks at once: the menu of a selection of several (the clipboard, 删除,
// align and distribute), the menu of the empty canvas (粘贴, 全选), and the clipboard's items at
// the end of a block's menu. Each item stands for the window's command of the same id, which
// the keys of the shortcut table run too.

#include <string_view>

#include "platform/menu_model.h"

namespace flow {

// The popup of a right-button press on one of several selected objects.
MenuItem selection_menu();
// The popup of a right-button press on the empty canvas.
MenuItem canvas_menu();
// The clipboard's items, after a separator, at the end of `popup` (a block's menu).
void add_clipboard_items(MenuItem& popup);
// The command a picked item of these menus stands for ("copy", "align_left", ...); "" for any
// other item.
std::string_view selection_command(std::string_view item);

}  // namespace flow
