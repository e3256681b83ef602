// The connector functions of the window: arming the tool, drawing, deleting and recolouring
// connectors (connectors/connector_drawing.h does the drawing).

#include <string>

#include "app/designer.h"
#include "core/connector_tag.h"

namespace flow {

std::string w_flow_design::wf_line_name(int line_num, int segment) {
  return segment_name(line_num, segment);
}

int w_flow_design::wf_get_line_num(const std::string& line_name) {
  return connector_number(line_name);
}

line_tag w_flow_design::wf_parse_line_tag(const std::string& line_name) {
  return parse_line_tag_text(dw_drawing_.Describe(line_name + ".tag"));
}

void w_flow_design::ue_create_join() {
  tools_.arm_connecting();
  point("join1.cur");
}

int w_flow_design::wf_create_line(const std::string& is_start_object,
                                  const std::string& is_end_object, int line_num, int segment,
                                  int line_style, int start_x, int start_y, int end_x,
                                  int end_y, int pen_style) {
  return connectors_.create_line(is_start_object, is_end_object, line_num, segment, line_style,
                                 start_x, start_y, end_x, end_y, pen_style);
}

void w_flow_design::wf_redraw_line(int line_num, int segment, int start_x, int start_y,
                                   int end_x, int end_y) {
  connectors_.redraw_line(line_num, segment, start_x, start_y, end_x, end_y);
}

void w_flow_design::wf_draw_line(std::string& start_object, std::string& end_object,
                                 int line_num, int line_format, int pen_style) {
  connectors_.draw_line(start_object, end_object, line_num, line_format, pen_style);
}

void w_flow_design::wf_delete_line(int line_num) { edits_.remove_edge(line_num); }

int w_flow_design::wf_change_linecolor(const std::string& object, std::int64_t linecolor) {
  // Every segment of the connector, whichever one is named, in one request.
  const line_tag tag = wf_parse_line_tag(object);
  const int line_num = wf_get_line_num(object);
  std::string command;
  for (int code : segment_codes(tag.line_style)) {
    command += " " + wf_line_name(line_num, code) + ".pen.color = " + std::to_string(linecolor);
  }
  wf_modifydw(command);
  return 0;
}

}  // namespace flow
