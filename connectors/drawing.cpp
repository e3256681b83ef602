// Drawing a connector: arming the tool, creating and moving segments, routing a whole
// connector between two objects.
#include <string>
#include <vector>

#include "app/designer.h"
#include "canvas/history_scope.h"
#include "canvas/object_kinds.h"
#include "canvas/quoting.h"
#include "canvas/value_text.h"
#include "connectors/route.h"

namespace flow {
namespace {

struct Segment {
  int code;
  int x1, y1, x2, y2;
};

// The segments of a route in creation order: the legs (codes 0 up to the style), the arrow
// stub, the two barbs.
std::vector<Segment> route_segments(const ConnectorRoute& route) {
  std::vector<Segment> segments;
  const std::vector<RoutePoint>& p = route.points;
  const std::size_t legs = p.size() - 2;  // the last piece, base to tip, is the stub
  for (std::size_t i = 0; i < legs; ++i)
    segments.push_back({static_cast<int>(i), p[i].x, p[i].y, p[i + 1].x, p[i + 1].y});
  const RoutePoint base = p[legs], tip = p[legs + 1];
  segments.push_back({7, base.x, base.y, tip.x, tip.y});
  segments.push_back({8, route.barb1.x, route.barb1.y, tip.x, tip.y});
  segments.push_back({9, route.barb2.x, route.barb2.y, tip.x, tip.y});
  return segments;
}

// Cuts the next line of a multi-value describe answer and reads it as a number.
int next_number(std::string& answer) { return text_to_units(wf_get_token(answer, "\n")); }

// A shape's name becomes its caption's name; text block names stay as they are.
void to_caption_name(std::string& object) {
  if (kinds::is_shape(object)) object = kinds::caption_of(object);
}

}  // namespace

void w_flow_design::ue_create_join() {
  is_start_obj = "";
  is_end_obj = "";
  is_state = "line_t";
  wf_modifydw("Canvas.Pointer='join1.cur'");
}

int w_flow_design::wf_create_line(const std::string& is_start_object,
                                  const std::string& is_end_object, int line_num, int segment,
                                  int line_style, int start_x, int start_y, int end_x,
                                  int end_y, int pen_style) {
  // The first segment opens a new connector number; the others join it.
  if (segment == 0) line_num = ++ii_line_cnt;
  const std::string name = wf_line_name(line_num, segment);
  using std::to_string;
  // The object names go inside the quoted tag escaped, so that no name read from a drawing
  // can end the tag early and add properties or commands of its own.
  const std::string command =
      std::string("create line(") + " band=detail" + " moveable=0 " + " resizeable=0 " +
      " x1='" + to_string(start_x) + "'" + " y1='" + to_string(start_y) + "' " + " x2='" +
      to_string(end_x) + "' " + " y2='" + to_string(end_y) + "' " + " name=" + name +
      " tag='" + escape_value(is_start_object) + "|" + escape_value(is_end_object) + "@" +
      to_string(line_style) + "'" + " pen.style='" + to_string(pen_style) + "'" +
      " pen.width='1'" + " pen.color='0' " + " background.mode='0' " +
      " background.color='16777215')";
  wf_modifydw(command);
  // The joined objects are drawn over the ends of the segment.
  bring_to_front(name);
  bring_to_front(is_start_object);
  bring_to_front(is_end_object);
  return line_num;
}

void w_flow_design::wf_redraw_line(int line_num, int segment, int start_x, int start_y,
                                   int end_x, int end_y) {
  const std::string line_name = wf_line_name(line_num, segment);
  using std::to_string;
  wf_modifydw(line_name + ".x1='" + to_string(start_x) + "'" + line_name + ".y1='" +
              to_string(start_y) + "'" + line_name + ".x2='" + to_string(end_x) + "'" +
              line_name + ".y2='" + to_string(end_y) + "'");
  bring_to_front(line_name);
}

void w_flow_design::wf_draw_line(std::string& start_object, std::string& end_object,
                                 int line_num, int line_format, int pen_style) {
  // Style 11 (the line menu's own click) is drawn as a complete one-side bend, so that the
  // connector has exactly the segments its tag (@1) promises to redraws and deletions.
  const int line_style = line_format == 11 ? 1 : line_format;
  // A new connector is one step; a connector redrawn in place belongs to the move.
  const edit_step step(*this, line_num == 0 ? "新建流向 " + wf_step_object(start_object) + " → " +
                                                  wf_step_object(end_object)
                                            : std::string());

  dw_drawing.SetRedraw(false);

  std::string answer = dw_drawing.Describe(start_object + ".y " + end_object + ".y ");
  const int sy = next_number(answer);
  const int ey = next_number(answer);
  answer = dw_drawing.Describe(start_object + ".width " + start_object + ".height " +
                               start_object + ".x " + end_object + ".x " + end_object +
                               ".width " + end_object + ".height ");
  const int sw = next_number(answer);
  const int sh = next_number(answer);
  const int sx = next_number(answer);
  const int ex = next_number(answer);
  const int ew = next_number(answer);
  const int eh = next_number(answer);

  is_curr_line_type = line_style;

  const std::vector<Segment> segments =
      route_segments(connector_route(line_style, {sx, sy, sw, sh}, {ex, ey, ew, eh}));
  if (line_num != 0) {
    // An existing connector is only moved: name, tag, pen style and colour stay.
    for (const Segment& s : segments) wf_redraw_line(line_num, s.code, s.x1, s.y1, s.x2, s.y2);
  } else {
    int number = 0;
    for (const Segment& s : segments) {
      const int used = wf_create_line(start_object, end_object, number, s.code, line_style,
                                      s.x1, s.y1, s.x2, s.y2, pen_style);
      if (s.code == 0) number = used;
    }
  }

  bring_texts_to_front();
  to_caption_name(start_object);
  to_caption_name(end_object);
  bring_to_front(start_object);
  bring_to_front(end_object);

  // A caller that redraws many connectors switches redraw on once after the last one.
  if (!ib_drag_mode) dw_drawing.SetRedraw(true);
}

}  // namespace flow
