#pragma once
// The right-button press on the canvas: the line menu for a connector segment, the text menu
// for a text object or a shape, and what the item the user picks does.

#include <cstdint>
#include <functional>
#include <string>

#include "connectors/connector_drawing.h"
#include "core/edits.h"
#include "interaction/font_records.h"
#include "interaction/placing.h"
#include "platform/window_system.h"

namespace flow {

class CanvasMenus {
 public:
  // What the menus ask of the window beyond the drawing: dropping the selection before a
  // connector it shows is drawn anew, the property dialog, and the font and colour dialogs.
  struct Window {
    std::function<void()> cancel_selection;
    std::function<void()> edit_text;
    std::function<bool(str_choosefont&, str_logfont&)> choose_font;
    std::function<bool(std::int64_t&)> choose_color;
  };

  CanvasMenus(Edits& edits, ConnectorDrawing& connectors, WindowSystem& ws, Placing& placing,
              Window window);

  // The menu for the object `name` under the pointer (nothing for a grid line).
  void open(const std::string& name);
  // The popup of a right-button press on a connector segment, and what its choice does.
  void line_menu(const std::string& name);
  // The popup for a text object (a shape stands for its caption), and what its choice does.
  void text_menu(std::string name);
  void text_menu_action(const std::string& action, const std::string& name);

 private:
  Edits& edits_;
  ConnectorDrawing& connectors_;
  WindowSystem& ws_;
  Placing& placing_;
  Window window_;
};

}  // namespace flow
