// Selection: the red highlight of the selected object and the four resize handles that
// frame a selected block.

#include <string>

#include "app/designer.h"
#include "canvas/history_scope.h"
#include "canvas/object_kinds.h"
#include "canvas/value_text.h"
#include "connectors/line_tag.h"

namespace flow {

namespace {

constexpr const char* kHighlight = " = '255'";

void destroy_handles(engine::Canvas& canvas) {
  const view_marks marks(canvas);
  for (std::string_view handle : kinds::kHandles) canvas.Modify("Destroy " + std::string(handle));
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
  // The highlight is a mark over the object's own colour, which the drawing keeps.
  const view_marks marks(dw_drawing);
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
    if (kinds::is_text_block(object)) is_lasttext_obj = object;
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
      if (kinds::is_caption(object)) {
        *kind.last = kinds::shape_of_caption(object);
      } else {
        // A shape shows its selection through its caption.
        *kind.last = object;
        object = kinds::caption_of(object);
      }
    }
    command = object + "." + is_selected_object_color_attribute + assignment;
  }
  wf_modifydw(command);
}

void w_flow_design::wf_create_resizeborder(std::string as_object) {
  destroy_handles(dw_drawing);
  if (as_object.empty()) return;
  if (kinds::is_background(as_object) || kinds::is_grid_line(as_object) ||
      kinds::is_connector_segment(as_object) || kinds::is_handle(as_object)) {
    return;
  }
  as_object = kinds::shape_or_self(as_object);

  const int x = text_to_int(dw_drawing.Describe(as_object + ".x"));
  const int y = text_to_int(dw_drawing.Describe(as_object + ".y"));
  const int w = text_to_int(dw_drawing.Describe(as_object + ".width"));
  const int h = text_to_int(dw_drawing.Describe(as_object + ".height"));

  const view_marks marks(dw_drawing);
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
