#pragma once
// The right-button press on the canvas: the line menu for a connector segment, the text menu
// for a text object or a shape, and what the item the user picks does.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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
    // Whether `name` (a block, its caption or a segment) is one of several selected objects.
    std::function<bool(const std::string& name)> among_many;
    // Runs the window's command `id` (copy, paste, align_left, ...) from a menu opened on
    // `name`: a block's menu acts on the selection, which the block becomes when it is not in
    // it; the other menus act on the selection as it is.
    std::function<void(std::string_view id, const std::string& name)> run;
  };

  CanvasMenus(Edits& edits, ConnectorDrawing& connectors, WindowSystem& ws, Placing& placing,
              Window window);

  // The menu for the object `name` under the pointer: the selection's when it is one of
  // several selected, the empty canvas's on the background or a grid line.
  void open(const std::string& name);
  // The popup for several selected objects, and for the empty canvas, and what their choice
  // does.
  void selection_menu(const std::string& name);
  void canvas_menu(const std::string& name);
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
