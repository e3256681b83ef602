// Selection: the red highlight of the selected object and the four resize handles that
// frame a selected block.

#include <string>

#include "app/designer.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/value_text.h"
#include "core/connector_tag.h"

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
    for (const std::string& segment : wf_highlight_targets(object, type))
      command += " " + segment + "." + is_selected_object_color_attribute + assignment;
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
      *kind.last = kinds::shape_or_self(object);
    }
    command = wf_highlight_targets(object, type).front() + "." +
              is_selected_object_color_attribute + assignment;
  }
  wf_modifydw(command);
}

void w_flow_design::wf_highlight_object(const std::string& sobject) {
  const std::string type = dw_drawing.Describe(sobject + ".type");
  if (type == "line") {
    is_selected_object_color_attribute = "pen.color";
    if (is_blank(is_linecolor)) is_linecolor = dw_drawing.Describe(sobject + ".pen.color");
  } else {
    is_selected_object_color_attribute = "color";
    // A colour already saved belongs to the object clicked again; reading it now would
    // save the highlight colour instead.
    if (is_blank(is_textcolor)) {
      is_textcolor = dw_drawing.Describe(sobject + ".color");
      if (kinds::is_shape(sobject))
        is_textcolor = dw_drawing.Describe(kinds::caption_of(sobject) + ".color");
    }
  }
  wf_select_object(sobject, true);
}

void w_flow_design::wf_select_by_name(const std::string& name) {
  // The object may have gone since the list that names it was made.
  if (name.empty() || dw_drawing.Describe(name + ".type") == "!") return;
  // Choosing what to look at is no edit of the drawing.
  const bool modified = ib_modified;
  ue_cancelselect();
  wf_highlight_object(name);
  is_selected_object = name;
  wf_set_modified(modified);
  ws.post([this, name] { wf_create_resizeborder(name); });
}

std::vector<std::string> w_flow_design::wf_highlight_targets(const std::string& object,
                                                             const std::string& type) {
  if (type != "line") {
    // A shape shows its selection through its caption.
    return {kinds::is_shape(object) ? kinds::caption_of(object) : object};
  }
  const line_tag tag = wf_parse_line_tag(object);
  const int line_num = wf_get_line_num(object);
  std::vector<std::string> segments;
  for (int code : segment_codes(tag.line_style)) segments.push_back(wf_line_name(line_num, code));
  return segments;
}

std::vector<PictureRequest::OwnColor> w_flow_design::wf_selection_own_colors() {
  std::vector<PictureRequest::OwnColor> colors;
  const std::string& object = is_selected_object;
  if (object.empty() || kinds::is_view_furniture(object)) return colors;
  const std::string type = dw_drawing.Describe(object + ".type");
  if (type == "!") return colors;
  const bool pen = type == "line";
  // A colour never saved (a block selected when it was made) means no highlight is shown.
  const std::string& saved = pen ? is_linecolor : is_textcolor;
  if (is_blank(saved) || saved.find_first_not_of(" 0123456789") != std::string::npos)
    return colors;
  const std::int64_t color = std::stoll(saved);
  for (const std::string& target : wf_highlight_targets(object, type))
    colors.push_back({target, pen, color});
  return colors;
}

void w_flow_design::wf_create_resizeborder(std::string as_object) {
  destroy_handles(dw_drawing);
  if (as_object.empty()) return;
  if (kinds::is_background(as_object) || kinds::is_grid_line(as_object) ||
      kinds::is_connector_segment(as_object) || kinds::is_handle(as_object)) {
    return;
  }
  as_object = kinds::shape_or_self(as_object);

  const int x = text_to_units(dw_drawing.Describe(as_object + ".x"));
  const int y = text_to_units(dw_drawing.Describe(as_object + ".y"));
  const int w = text_to_units(dw_drawing.Describe(as_object + ".width"));
  const int h = text_to_units(dw_drawing.Describe(as_object + ".height"));

  const view_marks marks(dw_drawing);
  const std::string command = handle_piece("resize_lt", x - 20, y - 20) +
                              handle_piece("resize_rt", x + w + 10, y - 20) +
                              handle_piece("resize_lb", x - 20, y + h + 10) +
                              handle_piece("resize_rb", x + w + 10, y + h + 10);
  dw_drawing.Modify(command);
}

bool w_flow_design::is_selected(const std::string& name) const {
  const std::string& selected = is_selected_object;
  if (selected.empty() || kinds::is_background(selected) || name.empty()) return false;
  if (kinds::is_connector_segment(selected))
    return kinds::connector_of_segment(name) == kinds::connector_of_segment(selected);
  return kinds::shape_or_self(name) == kinds::shape_or_self(selected);
}

void w_flow_design::ue_cancelselect() {
  destroy_handles(dw_drawing);
  wf_select_object(is_selected_object, false);
  is_selected_object.clear();
}

}  // namespace flow
