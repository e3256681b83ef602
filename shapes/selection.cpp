// Selection: the red highlight of the selected object and the four resize handles that
// frame a selected block.

#include <string>

#include "app/designer.h"
#include "canvas/value_text.h"
#include "connectors/line_tag.h"

namespace flow {

namespace {

constexpr const char* kHighlight = " = '255'";

// A caption's shape: the caption name without "_text"; any other name stays as it is.
std::string shape_of_caption(const std::string& name) {
  for (const char* prefix : {"oval_", "rr_", "r_", "p_"}) {
    if (starts_with(name, prefix) && ends_with(name, "_text")) {
      return name.substr(0, name.size() - 5);
    }
  }
  return name;
}

void destroy_handles(engine::Canvas& canvas) {
  canvas.Modify("Destroy resize_lt");
  canvas.Modify("Destroy resize_rt");
  canvas.Modify("Destroy resize_lb");
  canvas.Modify("Destroy resize_rb");
}

std::string handle_piece(const char* handle, int x, int y) {
  return std::string("Create text(band=Detail name=") + handle +
         " visible='1' color='0' x='" + std::to_string(x) + "' y='" + std::to_string(y) +
         "' height='12' width='12' text='' color='0' alignment='0' border='0' "
         "height.autosize=no  moveable=0 resizeable=0 font.face='Arial' font.height='-12' "
         "font.weight='400' font.family='2' font.pitch='2' font.charset='0' "
         "background.mode='2' background.color='0') ";
}

}  // namespace

void w_flow_design::wf_select_object(std::string object, bool selected) {
  const std::string type = dw_drawing.Describe(object + ".type");
  std::string assignment;
  if (selected) {
    assignment = kHighlight;
  } else if (type != "line") {
    assignment = " = '" + is_textcolor + "'";
    is_textcolor.clear();
  } else {
    assignment = " = '" + is_linecolor + "'";
    is_linecolor.clear();
  }

  std::string command;
  if (type == "line") {
    // Every segment of the connector, its arrow stub and both barbs change together.
    const line_tag tag = wf_parse_line_tag(object);
    const int line_num = wf_get_line_num(object);
    for (int code : segment_codes(tag.line_style)) {
      command += " " + wf_line_name(line_num, code) + "." +
                 is_selected_object_color_attribute + assignment;
    }
  } else {
    if (starts_with(object, "text_")) is_lasttext_obj = object;
    struct Kind {
      const char* prefix;
      std::string* last;
    };
    const Kind kinds[] = {{"oval_", &is_lastoval_obj},
                          {"rr_", &is_lastrr_obj},
                          {"r_", &is_lastr_obj},
                          {"p_", &is_lastp_obj}};
    for (const Kind& kind : kinds) {
      if (!starts_with(object, kind.prefix)) continue;
      if (ends_with(object, "_text")) {
        *kind.last = object.substr(0, object.size() - 5);
      } else {
        // A shape shows its selection through its caption.
        *kind.last = object;
        object += "_text";
      }
    }
    command = object + "." + is_selected_object_color_attribute + assignment;
  }
  wf_modifydw(command);
}

void w_flow_design::wf_create_resizeborder(std::string as_object) {
  destroy_handles(dw_drawing);
  if (as_object.empty()) return;
  if (as_object == "sizing_grid" || as_object == "grid_line" || starts_with(as_object, "line_")) {
    return;
  }
  as_object = shape_of_caption(as_object);

  const int x = text_to_int(dw_drawing.Describe(as_object + ".x"));
  const int y = text_to_int(dw_drawing.Describe(as_object + ".y"));
  const int w = text_to_int(dw_drawing.Describe(as_object + ".width"));
  const int h = text_to_int(dw_drawing.Describe(as_object + ".height"));

  const std::string command = handle_piece("resize_lt", x - 20, y - 20) +
                              handle_piece("resize_rt", x + w + 10, y - 20) +
                              handle_piece("resize_lb", x - 20, y + h + 10) +
                              handle_piece("resize_rb", x + w + 10, y + h + 10);
  dw_drawing.Modify(command);
}

void w_flow_design::ue_cancelselect() {
  destroy_handles(dw_drawing);
  wf_select_object(is_selected_object, false);
  is_selected_object.clear();
}

}  // namespace flow
