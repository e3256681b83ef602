// Drawing a connector: creating and moving segments, routing a whole connector between two
// objects, and redrawing the connectors of moved blocks.
#include "connectors/connector_drawing.h"

#include <string>
#include <vector>

#include "connectors/geometry.h"
#include "connectors/layering.h"
#include "core/connector_tag.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/step_names.h"
#include "core/tokens.h"
#include "core/value_text.h"

namespace flow {
namespace {

constexpr int kSolidPen = 0;

struct Segment {
  int code;
  int x1, y1, x2, y2;
};

// The computed points of one route (see wf_draw_line).
struct RoutePoints {
  int start_x, start_y, end_x, end_y, lx, ly;
  int bend_x, bend_y, bend_mid;
  int ax1, ay1, ax2, ay2;
};

// The segments of a route in creation order: the legs, the arrow stub, the two barbs.
std::vector<Segment> route_segments(int line_style, const RoutePoints& p) {
  std::vector<Segment> legs;
  if (line_style == 1) {
    legs = {{0, p.start_x, p.start_y, p.bend_x, p.bend_y}, {1, p.bend_x, p.bend_y, p.lx, p.ly}};
  } else if (line_style == 2) {
    legs = {{0, p.start_x, p.start_y, p.bend_x, p.bend_y},
            {1, p.bend_x, p.bend_y, p.bend_x, p.bend_mid},
            {2, p.bend_x, p.bend_mid, p.lx, p.ly}};
  } else {
    legs = {{0, p.start_x, p.start_y, p.lx, p.ly}};
  }
  legs.push_back({7, p.lx, p.ly, p.end_x, p.end_y});
  legs.push_back({8, p.ax1, p.ay1, p.end_x, p.end_y});
  legs.push_back({9, p.ax2, p.ay2, p.end_x, p.end_y});
  return legs;
}

// Cuts the next line of a multi-value describe answer and reads it as a number.
int next_number(std::string& answer) { return text_to_units(wf_get_token(answer, "\n")); }

// A shape's name becomes its caption's name; text block names stay as they are.
void to_caption_name(std::string& object) {
  if (kinds::is_shape(object)) object = kinds::caption_of(object);
}

}  // namespace

ConnectorDrawing::ConnectorDrawing(Edits& edits) : edits_(edits) {}
ConnectorDrawing::~ConnectorDrawing() = default;

int ConnectorDrawing::create_line(const std::string& start_object,
                                  const std::string& end_object, int line_num, int segment,
                                  int line_style, int start_x, int start_y, int end_x, int end_y,
                                  int pen_style) {
  // The first segment opens a new connector number; the others join it.
  if (segment == 0) line_num = ++edits_.counters().connectors();
  const std::string name = segment_name(line_num, segment);
  using std::to_string;
  // The object names go inside the quoted tag escaped, so that no name read from a drawing
  // can end the tag early and add properties or commands of its own.
  const std::string command =
      std::string("create line(") + " band=detail" + " moveable=0 " + " resizeable=0 " +
      " x1='" + to_string(start_x) + "'" + " y1='" + to_string(start_y) + "' " + " x2='" +
      to_string(end_x) + "' " + " y2='" + to_string(end_y) + "' " + " name=" + name +
      " tag='" + line_tag_value(start_object, end_object, line_style) + "'" +
      " pen.style='" + to_string(pen_style) + "'" +
      " pen.width='1'" + " pen.color='0' " + " background.mode='0' " +
      " background.color='16777215')";
  edits_.send(command);
  // The joined objects are drawn over the ends of the segment.
  bring_to_front(name);
  bring_to_front(start_object);
  bring_to_front(end_object);
  return line_num;
}

void ConnectorDrawing::redraw_line(int line_num, int segment, int start_x, int start_y,
                                   int end_x, int end_y) {
  const std::string line_name = segment_name(line_num, segment);
  using std::to_string;
  edits_.send(line_name + ".x1='" + to_string(start_x) + "'" + line_name + ".y1='" +
              to_string(start_y) + "'" + line_name + ".x2='" + to_string(end_x) + "'" +
              line_name + ".y2='" + to_string(end_y) + "'");
  bring_to_front(line_name);
}

void ConnectorDrawing::draw_line(std::string& start_object, std::string& end_object,
                                 int line_num, int line_format, int pen_style) {
  // Style 11 (the line menu's own click) is drawn as a complete one-side bend, so that the
  // connector has exactly the segments its tag (@1) promises to redraws and deletions.
  const int line_style = line_format == 11 ? 1 : line_format;
  // A new connector is one step; a connector redrawn in place belongs to the move.
  engine::Canvas& canvas = edits_.canvas();
  const edit_step step(edits_, line_num == 0 ? "新建流向 " + step_object(canvas, start_object) +
                                                   " → " + step_object(canvas, end_object)
                                             : std::string());

  canvas.SetRedraw(false);

  std::string answer = canvas.Describe(start_object + ".y " + end_object + ".y ");
  const int sy = next_number(answer);
  const int ey = next_number(answer);
  answer = canvas.Describe(start_object + ".width " + start_object + ".height " +
                               start_object + ".x " + end_object + ".x " + end_object +
                               ".width " + end_object + ".height ");
  const int sw = next_number(answer);
  const int sh = next_number(answer);
  const int sx = next_number(answer);
  const int ex = next_number(answer);
  const int ew = next_number(answer);
  const int eh = next_number(answer);

  RoutePoints p{};
  wf_getxy(sx, sy, ex, ey, sw, sh, ew, eh, p.start_x, p.start_y, p.end_x, p.end_y, p.lx, p.ly);
  if (line_style == 1) {
    wf_getbendxy(p.start_x, p.start_y, ex, ey, ew, eh, p.bend_x, p.bend_y, p.end_x, p.end_y,
                 p.lx, p.ly);
  }
  if (line_style == 2) {
    two_side_bend(p.start_x, p.start_y, p.end_x, p.end_y, p.bend_x, p.bend_y, p.bend_mid,
                     p.lx, p.ly);
  }
  wf_getarrow(p.lx, p.ly, p.end_x, p.end_y, p.ax1, p.ay1, p.ax2, p.ay2);

  current_style_ = line_style;

  const std::vector<Segment> segments = route_segments(line_style, p);
  if (line_num != 0) {
    // An existing connector is only moved: name, tag, pen style and colour stay.
    for (const Segment& s : segments) redraw_line(line_num, s.code, s.x1, s.y1, s.x2, s.y2);
  } else {
    int number = 0;
    for (const Segment& s : segments) {
      // The pen style is the legs'; the arrow head stays solid, as the line menu leaves it.
      const int segment_pen = is_leg_segment(s.code) ? pen_style : kSolidPen;
      const int used = create_line(start_object, end_object, number, s.code, line_style, s.x1,
                                   s.y1, s.x2, s.y2, segment_pen);
      if (s.code == 0) number = used;
    }
  }

  bring_texts_to_front();
  to_caption_name(start_object);
  to_caption_name(end_object);
  bring_to_front(start_object);
  bring_to_front(end_object);

  // A caller that redraws many connectors switches redraw on once after the last one.
  if (!drag_mode_) canvas.SetRedraw(true);
}

EdgeId ConnectorDrawing::connect(const std::string& start, const std::string& end, int style,
                                 int pen_style) {
  std::string from = start, to = end;
  draw_line(from, to, 0, style, pen_style);
  return EdgeId{edits_.counters().connectors()};
}

}  // namespace flow
