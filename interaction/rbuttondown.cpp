// The right-button press on the canvas: the line menu for a connector segment, the text menu
// for a text object or a shape, and the action the picked item stands for.

#include <cmath>
#include <string>

#include "app/designer.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/quoting.h"
#include "core/value_text.h"
#include "interaction/context_menus.h"
#include "interaction/font_records.h"

namespace flow {

namespace {
// Segment codes of the legs of a route; the arrow stub and barbs keep their pen style.
constexpr int kLegSegments[] = {0, 1, 2};
constexpr const char* kTransparent = "553648127";

// A size in tenths of a point as whole points, halves rounded up.
long whole_points(std::int32_t tenths) { return std::lround(tenths / 10.0); }

// The canvas's border code for a border item's action word.
const char* borderValue(const std::string& action) {
  if (action == "box") return "2";
  if (action == "shadow") return "1";
  if (action == "underline") return "4";
  return "0";  // "none"
}
}  // namespace

int w_flow_design::dw_drawing_rbuttondown() {
  wf_end_gesture();  // a press whose release never came
  std::string name = wf_object_at_pointer();
  if (name.empty()) return 0;
  if (dw_drawing.Describe(name + ".type") == "line") {
    // A grid line is no connector: a line style chosen on it would draw a connector between
    // no objects at all.
    if (kinds::is_grid_line(name)) return 0;
    wf_line_menu(name);
  } else {
    wf_text_menu(name);
  }
  return 0;
}

void w_flow_design::wf_line_menu(const std::string& name) {
  m_flow_design_line menu;
  line_tag lt = wf_parse_line_tag(name);
  int line_num = wf_get_line_num(name);

  is_curr_line_type = lt.line_style;
  menu.item("m_bend0").checked = is_curr_line_type == 0;
  menu.item("m_bend1").checked = is_curr_line_type == 1;
  menu.item("m_bend2").checked = is_curr_line_type == 2;

  // The pen style of the connector is that of its legs: the arrow stub and barbs keep style
  // 0 whatever the menu sets, so reading the clicked segment would lose a dashed style when
  // the menu was opened on the arrow head.
  int pen_style = text_to_int(dw_drawing.Describe(wf_line_name(line_num, 0) + ".pen.style"));
  menu.item("m_solid").checked = pen_style == 0;
  menu.item("m_dashed").checked = pen_style == 1;

  const std::string picked = ws.popupMenu(menu.m_linestyles);
  menu.clicked(picked);
  // What the item does, the pen style included, is one step.
  const edit_step step(*this, item_caption(menu.m_linestyles, picked) + " " + wf_step_object(name));

  std::string new_pen_style;
  const std::string& action = menu.action;
  if (action == "solid") {
    new_pen_style = "0";
  } else if (action == "dotted") {
    new_pen_style = "2";
  } else if (action == "linecolor") {
    std::int64_t color = 0;
    if (wf_choosecolor(color)) {
      wf_change_linecolor(name, color);
      // The saved colour is the selected connector's: it is its new colour only when this
      // connector is the selected one (another's would be given to it when deselected).
      if (is_selected(name)) is_linecolor = std::to_string(color);
    }
  } else if (action == "0" || action == "1" || action == "2" || action == "11") {
    // The selection is forgotten, and the object gets its own colour back first: left red,
    // its highlight would be saved as its colour by the next selection.
    ue_cancelselect();
    wf_delete_line(line_num);
    // The connector is drawn anew between its two objects, under a new number.
    std::string start_object = lt.is_start_object;
    std::string end_object = lt.is_end_object;
    wf_draw_line(start_object, end_object, 0, text_to_int(action), pen_style);
  }

  if (!new_pen_style.empty()) {
    // Sent to the canvas directly, as the other pen commands are; the step marks the
    // drawing modified.
    for (int segment : kLegSegments) {
      dw_drawing.Modify(wf_line_name(line_num, segment) + ".pen.style = '" + new_pen_style +
                        "'");
    }
  }
  menu.action = "";
}

void w_flow_design::wf_text_menu(std::string name) {
  m_flow_design_text menu;
  if (kinds::is_shape_type(dw_drawing.Describe(name + ".type"))) name = kinds::caption_of(name);

  if (kinds::is_filled_shape_caption(name)) {
    menu.item("m_-").visible = false;
    menu.item("m_borderoptions").visible = false;
    menu.item("m_bk").visible = true;
  } else if (kinds::is_picture_caption(name)) {
    menu.item("m_-0").visible = false;
    menu.item("m_bc").visible = false;
    menu.item("m_tm").visible = false;
  }

  if (dw_drawing.Describe(name + ".type") != "text") return;

  std::string values =
      dw_drawing.Describe(name + ".font.weight " + name + ".moveable " + name + ".border");
  wf_get_token(values, "\n");  // font weight
  wf_get_token(values, "\n");  // moveable
  std::string border = wf_get_token(values, "\n");
  menu.item("m_box").checked = border == "2";
  menu.item("m_shadow").checked = border == "1";
  menu.item("m_underline").checked = border == "4";
  menu.item("m_none").checked = border == "0";

  const std::string picked = ws.popupMenu(menu.m_text_options);
  menu.clicked(picked);
  const edit_step step(*this,
                       item_caption(menu.m_text_options, picked) + " " + wf_step_object(name));
  wf_text_menu_action(menu.action, name);
  menu.action = "";
}

void w_flow_design::wf_text_menu_action(const std::string& action, const std::string& name) {
  const bool filled_caption = kinds::is_filled_shape_caption(name);
  const bool shape_caption = kinds::is_caption(name);
  const std::string shape = shape_caption ? kinds::shape_of_caption(name) : std::string();

  if (action == "text") {
    dw_drawing_doubleclicked();
    wf_end_gesture();  // no release follows a menu item
  } else if (action == "font") {
    str_choosefont cf;
    str_logfont lf;
    if (!wf_choosefont(cf, lf)) return;
    std::string color = std::to_string(cf.rgbcolors);
    // A negative height is a size in points: the size the dialog showed, in whole points.
    wf_modifydw(name + ".font.height = '-" + std::to_string(whole_points(cf.ipointsize)) + "'");
    wf_modifydw(name + ".Font.Weight = '" + std::to_string(lf.lfweight) + "'");
    wf_modifydw(name + ".Font.Face = " + quote_value(facename(lf)));
    wf_modifydw(name + ".color = " + color);
    // Only the selected block's saved colour is this text's colour.
    if (is_selected(name)) is_textcolor = color;
  } else if (action == "box" || action == "shadow" || action == "underline" ||
             action == "none") {
    const char* value = borderValue(action);
    const std::string& target = kinds::is_picture_caption(name) ? shape : name;
    wf_modifydw(target + ".border = " + value);
    is_text_border = value;
  } else if (action == "bkcolor") {
    std::int64_t color = 0;
    if (!wf_choosecolor(color)) return;
    wf_modifydw(name + ".Background.Color = " + std::to_string(color));
    if (filled_caption) wf_modifydw(shape + ".brush.Color = " + std::to_string(color));
  } else if (action == "bordercolor") {
    std::int64_t color = 0;
    if (!wf_choosecolor(color)) return;
    if (filled_caption) wf_modifydw(shape + ".pen.Color = " + std::to_string(color));
  } else if (action == "bktr") {
    wf_modifydw(name + ".Background.mode = 1");
    wf_modifydw(name + ".Background.Color = " + kTransparent);
    if (filled_caption) {
      wf_modifydw(shape + ".brush.hatch= 7");
      wf_modifydw(shape + ".brush.Color = " + kTransparent);
    }
  } else if (action == "totop") {
    dw_drawing.SetPosition(name, "", true);
    if (shape_caption) {
      // The caption goes up once more, so that it stays above its shape.
      dw_drawing.SetPosition(shape, "", true);
      dw_drawing.SetPosition(name, "", true);
    }
  } else if (action == "tobt") {
    dw_drawing.SetPosition(name, "", false);
    // The shape goes last, so that it ends below its caption.
    if (shape_caption) dw_drawing.SetPosition(shape, "", false);
  }
}

}  // namespace flow
