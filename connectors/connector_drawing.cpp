// Drawing a connector: creating and moving segments, routing a whole connector between two
// objects, and redrawing the connectors of moved blocks.
#include "connectors/connector_drawing.h"

#include <cstdint>
#include <string>
#include <vector>

#include "connectors/layering.h"
#include "connectors/route.h"
#include "core/connector_tag.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/quoting.h"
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

// The segments of the route of `line_style` between the two objects as they stand, their
// boxes read with two describe requests.
std::vector<Segment> route_between(const engine::Canvas& canvas, const std::string& start_object,
                                   const std::string& end_object, int line_style) {
  std::string answer = canvas.Describe(start_object + ".y " + end_object + ".y ");
  const int sy = next_number(answer);
  const int ey = next_number(answer);
  answer = canvas.Describe(start_object + ".width " + start_object + ".height " +
                           start_object + ".x " + end_object + ".x " + end_object + ".width " +
                           end_object + ".height ");
  const int sw = next_number(answer);
  const int sh = next_number(answer);
  const int sx = next_number(answer);
  const int ex = next_number(answer);
  const int ew = next_number(answer);
  const int eh = next_number(answer);
  return route_segments(connector_route(line_style, engine::Box::OfSize(sx, sy, sw, sh),
                                        engine::Box::OfSize(ex, ey, ew, eh)));
}

// The pen styles and the colour a connector's segments are drawn with, by segment code.
struct Pens {
  int leg_style = 0;                   // every leg's, as the legs are restyled together
  int arrow_style[3] = {0, 0, 0};      // the arrow stub's and the two barbs' own
  std::int64_t color = 0;              // the connector's colour, one for all its segments
  int width = 1;                       // and its pen's width
  int style_of(int code) const { return code >= 7 ? arrow_style[code - 7] : leg_style; }
};

Pens pens_of(const engine::Canvas& canvas, int line_num) {
  Pens pens;
  if (const engine::Object* first = canvas.Find(segment_name(line_num, 0))) {
    pens.leg_style = first->look().pen_style;
    pens.color = first->look().pen_color;
    pens.width = first->look().pen_width;
  }
  for (int code = 7; code <= 9; ++code)
    if (const engine::Object* piece = canvas.Find(segment_name(line_num, code)))
      pens.arrow_style[code - 7] = piece->look().pen_style;
  return pens;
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
  create_segment(start_object, end_object, line_num, segment, line_style, start_x, start_y,
                 end_x, end_y, pen_style);
  return line_num;
}

void ConnectorDrawing::create_segment(const std::string& start_object,
                                      const std::string& end_object, int line_num, int segment,
                                      int line_style, int start_x, int start_y, int end_x,
                                      int end_y, int pen_style) {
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
  const std::vector<Segment> segments = route_between(canvas, start_object, end_object, line_style);
  current_style_ = line_style;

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
  bring_ends_to_front(start_object, end_object);

  // A caller that redraws many connectors switches redraw on once after the last one.
  if (!drag_mode_) canvas.SetRedraw(true);
}

void ConnectorDrawing::bring_ends_to_front(std::string& start_object, std::string& end_object) {
  bring_texts_to_front();
  to_caption_name(start_object);
  to_caption_name(end_object);
  bring_to_front(start_object);
  bring_to_front(end_object);
}

EdgeId ConnectorDrawing::connect(const std::string& start, const std::string& end, int style,
                                 int pen_style) {
  std::string from = start, to = end;
  draw_line(from, to, 0, style, pen_style);
  return EdgeId{edits_.counters().connectors()};
}

std::vector<EdgeId> ConnectorDrawing::connect_all(const std::vector<Connection>& connections) {
  // Each connector brings every text object to the front: once for all of them is the same
  // stacking, without a pass over the whole canvas per connector.
  std::vector<EdgeId> edges;
  edges.reserve(connections.size());
  engine::Canvas& canvas = edits_.canvas();
  const bool was_drag_mode = drag_mode_;
  drag_mode_ = true;  // the canvas is redrawn once, after the last
  bring_to_front_once([&] {
    for (const Connection& c : connections) edges.push_back(connect(c.start, c.end, c.style, c.pen_style));
  });
  drag_mode_ = was_drag_mode;
  if (!drag_mode_) canvas.SetRedraw(true);
  return edges;
}

void ConnectorDrawing::reroute(const std::vector<LineStyleChange>& changes) {
  engine::Canvas& canvas = edits_.canvas();
  const edit_step step(edits_, "");
  canvas.SetRedraw(false);
  bring_to_front_once([&] {
    for (const LineStyleChange& change : changes) reroute_one(change.edge, change.style);
  });
  if (!drag_mode_) canvas.SetRedraw(true);
}

void ConnectorDrawing::reroute_one(EdgeId edge, int style) {
  engine::Canvas& canvas = edits_.canvas();
  const engine::Object* first = canvas.Find(segment_name(edge.value, 0));
  if (first == nullptr) return;
  line_tag tag = parse_line_tag_text(first->tag);
  const Pens pens = pens_of(canvas, edge.value);
  // The condition the connector carries (on its first segment) is the connector's, not its
  // route's: it stays with it.
  const std::string label(first->look().label.view());
  edits_.remove_edge(edge.value);
  // Drawn anew under its own number, where the line menu gives the next one: the number is
  // the connector's place in the order the connectors were drawn, which the flow data and
  // a decision's branches go by.
  for (const Segment& s : route_between(canvas, tag.is_start_object, tag.is_end_object, style))
    create_segment(tag.is_start_object, tag.is_end_object, edge.value, s.code, style, s.x1, s.y1,
                   s.x2, s.y2, pens.style_of(s.code));
  if (pens.color != 0) edits_.restyle(edge, "pen.color", std::to_string(pens.color));
  if (pens.width != 1) edits_.restyle(edge, "pen.width", std::to_string(pens.width));
  if (!label.empty()) edits_.send(segment_name(edge.value, 0) + ".label=" + quote_value(label));
  bring_ends_to_front(tag.is_start_object, tag.is_end_object);
}

}  // namespace flow
