// The right-button press on the canvas: the line menu for a connector segment, the text menu
// for a text object or a shape, and the action the picked item stands for.

#include "interaction/canvas_menus.h"

#include <cmath>
#include <string>

#include "core/connector_tag.h"
#include "core/edit_step.h"
#include "core/step_names.h"
#include "core/tokens.h"
#include "core/object_kinds.h"
#include "core/quoting.h"
#include "core/value_text.h"
#include "interaction/condition_edit.h"
#include "interaction/context_menus.h"

namespace flow {

namespace {
// Segment codes of the legs of a route; the arrow stub and barbs keep their pen style.
constexpr int kLegSegments[] = {0, 1, 2};
constexpr const char* kTransparent = "553648127";
constexpr const char* kSolidPenStyle = "0";
// The background modes and brush hatches that 背景透明 sets and a new block has.
constexpr const char* kSeeThroughBackground = "1";
constexpr const char* kOpaqueBackground = "2";
constexpr const char* kHollowBrush = "7";
constexpr const char* kSolidBrush = "6";

// A font record's yes-or-no byte as the canvas's flag value.
const char* flag_text(char flag) { return flag != 0 ? "1" : "0"; }

// What a connector's pen looks like besides its style, read from its first segment.
struct ConnectorPen {
  std::string color;
  std::string width;
};
ConnectorPen connector_pen(engine::Canvas& canvas, int line_num) {
  const std::string first = segment_name(line_num, 0);
  return {canvas.Describe(first + ".pen.color"), canvas.Describe(first + ".pen.width")};
}

// Gives connector `edge` the pen `pen`, each property only where it differs from what the
// connector has (a missing first segment answers "!", which is no value to give).
void give_pen(Edits& edits, EdgeId edge, const ConnectorPen& pen) {
  const ConnectorPen now = connector_pen(edits.canvas(), edge.value);
  const auto give = [&](const char* property, const std::string& was, const std::string& is) {
    if (!was.empty() && was != "!" && was != is) edits.restyle(edge, property, was);
  };
  give("pen.color", pen.color, now.color);
  give("pen.width", pen.width, now.width);
}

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

CanvasMenus::CanvasMenus(Edits& edits, ConnectorDrawing& connectors, WindowSystem& ws,
                         Placing& placing, Window window)
    : edits_(edits), connectors_(connectors), ws_(ws), placing_(placing), window_(std::move(window)) {}

void CanvasMenus::open(const std::string& name) {
  if (name.empty()) return;
  if (edits_.canvas().Describe(name + ".type") == "line") {
    // A grid line is no connector: a line style chosen on it would draw a connector between
    // no objects at all.
    if (kinds::is_grid_line(name)) return;
    line_menu(name);
  } else {
    text_menu(name);
  }
}

void CanvasMenus::line_menu(const std::string& name) {
  engine::Canvas& canvas = edits_.canvas();
  m_flow_design_line menu;
  line_tag lt = parse_line_tag_text(canvas.Describe(name + ".tag"));
  int line_num = connector_number(name);

  connectors_.set_current_style(lt.line_style);
  const int style = connectors_.current_style();
  menu.item("m_bend0").checked = style == 0;
  menu.item("m_bend1").checked = style == 1;
  menu.item("m_bend2").checked = style == 2;

  // The pen style of the connector is that of its legs: the arrow stub and barbs keep style
  // 0 whatever the menu sets, so reading the clicked segment would lose a dashed style when
  // the menu was opened on the arrow head.
  int pen_style = text_to_int(canvas.Describe(segment_name(line_num, 0) + ".pen.style"));
  menu.item("m_solid").checked = pen_style == 0;
  menu.item("m_dashed").checked = pen_style == 1;

  const std::string picked = ws_.popupMenu(menu.m_linestyles);
  menu.clicked(picked);
  // What the item does, the pen style included, is one step.
  const edit_step step(edits_, item_caption(menu.m_linestyles, picked) + " " + step_object(canvas, name));

  std::string new_pen_style;
  const std::string& action = menu.action;
  if (action == "solid") {
    new_pen_style = kSolidPenStyle;
  } else if (action == "dotted") {
    new_pen_style = "2";
  } else if (action == "linecolor") {
    std::int64_t color = 0;
    if (window_.choose_color(color)) edits_.restyle(EdgeId{line_num}, "pen.color", std::to_string(color));
  } else if (action == "condition") {
    edit_condition(edits_, ws_, EdgeId{line_num});
  } else if (action == "0" || action == "1" || action == "2" || action == "11") {
    // The selection is forgotten: the connector it shows goes.
    window_.cancel_selection();
    const engine::Object* first = canvas.Find(segment_name(line_num, 0));
    const std::string label = first ? first->look().label.str() : std::string();
    const ConnectorPen pen = connector_pen(canvas, line_num);
    edits_.remove_edge(line_num);
    // The connector is drawn anew between its two objects, under a new number, and looks
    // as it did but for its route, with the condition it had.
    std::string start_object = lt.is_start_object;
    std::string end_object = lt.is_end_object;
    connectors_.draw_line(start_object, end_object, 0, text_to_int(action), pen_style);
    give_pen(edits_, EdgeId{edits_.counters().connectors()}, pen);
    edits_.set_label(EdgeId{edits_.counters().connectors()}, label);
  }

  if (!new_pen_style.empty()) {
    // Sent to the canvas directly, as the other pen commands are; the step marks the
    // drawing modified.
    for (int segment : kLegSegments) {
      canvas.Modify(segment_name(line_num, segment) + ".pen.style = '" + new_pen_style + "'");
    }
    // Solid is the whole connector solid: an arrow head that a rebuild of earlier versions
    // dashed is mended too.
    if (new_pen_style == kSolidPenStyle) {
      for (int segment : kArrowSegments)
        canvas.Modify(segment_name(line_num, segment) + ".pen.style = '" + new_pen_style + "'");
    }
  }
  menu.action = "";
}

void CanvasMenus::text_menu(std::string name) {
  engine::Canvas& canvas = edits_.canvas();
  m_flow_design_text menu;
  if (kinds::is_shape_type(canvas.Describe(name + ".type"))) name = kinds::caption_of(name);

  if (kinds::is_filled_shape_caption(name)) {
    menu.item("m_-").visible = false;
    menu.item("m_borderoptions").visible = false;
    menu.item("m_bk").visible = true;
  } else if (kinds::is_picture_caption(name)) {
    menu.item("m_-0").visible = false;
    menu.item("m_bc").visible = false;
    menu.item("m_tm").visible = false;
  }

  if (canvas.Describe(name + ".type") != "text") return;

  std::string values =
      canvas.Describe(name + ".font.weight " + name + ".moveable " + name + ".border");
  wf_get_token(values, "\n");  // font weight
  wf_get_token(values, "\n");  // moveable
  std::string border = wf_get_token(values, "\n");
  menu.item("m_box").checked = border == "2";
  menu.item("m_shadow").checked = border == "1";
  menu.item("m_underline").checked = border == "4";
  menu.item("m_none").checked = border == "0";

  const std::string picked = ws_.popupMenu(menu.m_text_options);
  menu.clicked(picked);
  const edit_step step(edits_,
                       item_caption(menu.m_text_options, picked) + " " + step_object(canvas, name));
  text_menu_action(menu.action, name);
  menu.action = "";
}

void CanvasMenus::text_menu_action(const std::string& action, const std::string& name) {
  engine::Canvas& canvas = edits_.canvas();
  const bool filled_caption = kinds::is_filled_shape_caption(name);
  const bool shape_caption = kinds::is_caption(name);
  const std::string shape = shape_caption ? kinds::shape_of_caption(name) : std::string();

  if (action == "text") {
    window_.edit_text();
    edits_.gesture().end();  // no release follows a menu item
  } else if (action == "font") {
    str_choosefont cf;
    str_logfont lf;
    if (!window_.choose_font(cf, lf)) return;
    std::string color = std::to_string(cf.rgbcolors);
    // A negative height is a size in points: the size the dialog showed, in whole points.
    edits_.send(name + ".font.height = '-" + std::to_string(whole_points(cf.ipointsize)) + "'");
    edits_.send(name + ".Font.Weight = '" + std::to_string(lf.lfweight) + "'");
    edits_.send(name + ".Font.Face = " + quote_value(facename(lf)));
    // The dialog's effects are part of the font chosen, as its face and weight are.
    edits_.send(name + ".font.italic = '" + flag_text(lf.lfitalic) + "'");
    edits_.send(name + ".font.underline = '" + flag_text(lf.lfunderline) + "'");
    edits_.send(name + ".font.strikethrough = '" + flag_text(lf.lfstrikeout) + "'");
    edits_.send(name + ".color = " + color);
  } else if (action == "box" || action == "shadow" || action == "underline" ||
             action == "none") {
    const char* value = borderValue(action);
    const std::string& target = kinds::is_picture_caption(name) ? shape : name;
    edits_.send(target + ".border = " + value);
    placing_.text_border = value;
  } else if (action == "bkcolor") {
    std::int64_t color = 0;
    if (!window_.choose_color(color)) return;
    // A colour chosen after 背景透明 must show: what that item made see-through (the text's
    // background, the shape's brush) is made opaque again, as a block is when it is new.
    if (canvas.Describe(name + ".background.mode") == kSeeThroughBackground)
      edits_.send(name + ".Background.mode = " + kOpaqueBackground);
    edits_.send(name + ".Background.Color = " + std::to_string(color));
    if (filled_caption) {
      if (canvas.Describe(shape + ".brush.hatch") == kHollowBrush)
        edits_.send(shape + ".brush.hatch = " + kSolidBrush);
      edits_.send(shape + ".brush.Color = " + std::to_string(color));
    }
  } else if (action == "bordercolor") {
    std::int64_t color = 0;
    if (!window_.choose_color(color)) return;
    if (filled_caption) edits_.send(shape + ".pen.Color = " + std::to_string(color));
  } else if (action == "bktr") {
    edits_.send(name + ".Background.mode = 1");
    edits_.send(name + ".Background.Color = " + kTransparent);
    if (filled_caption) {
      edits_.send(shape + ".brush.hatch= 7");
      edits_.send(shape + ".brush.Color = " + kTransparent);
    }
  } else if (action == "totop") {
    canvas.SetPosition(name, "", true);
    if (shape_caption) {
      // The caption goes up once more, so that it stays above its shape.
      canvas.SetPosition(shape, "", true);
      canvas.SetPosition(name, "", true);
    }
  } else if (action == "tobt") {
    canvas.SetPosition(name, "", false);
    // The shape goes last, so that it ends below its caption.
    if (shape_caption) canvas.SetPosition(shape, "", false);
  }
}

}  // namespace flow
