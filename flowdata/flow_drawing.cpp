// Reading the drawing for the flow check and the BPMN export: blocks from the flow-data rows
// and the canvas objects they name, connectors from the segments' tags and end points.
#include "flowdata/flow_drawing.h"

#include <array>
#include <optional>

#include "core/connector_tag.h"
#include "core/lanes.h"
#include "core/object_kinds.h"
#include "flowdata/name_table.h"

namespace flow {
namespace {

// The object named `name` when the extraction would take it for a block: a shape or a text
// object that is neither a caption, the background nor a selection handle.
bool find_block_object(const DrawingSource& drawing, const std::string& name, DrawnObject& found) {
  if (kinds::is_caption(name) || kinds::is_background(name) || kinds::is_handle(name))
    return false;
  return drawing.find_object(name, found) && kind_of_type(found.type);
}

FlowBlock make_block(const DrawingSource& drawing, const DrawnObject& object, long prop,
                     std::string successors) {
  FlowBlock block;
  block.name = object.name;
  // The kind of block an object of this type draws (a text object is a free text block).
  block.kind = kind_of_type(object.type);
  block.box = object.box();
  // A free text block shows its own text, a shape the text of its caption (as the
  // extraction reads them).
  DrawnObject holder;
  if (drawing.find_object(kinds::text_holder_of(block.name), holder)) {
    block.text = holder.text;
    block.description = holder.tag;
  }
  block.flow_prop = prop;
  block.successors = std::move(successors);
  return block;
}

// The legs a route is read from, in the order the route runs: the first, second and third
// leg and the arrow stub. The barbs ("i", "j") are the arrow head, not the route.
constexpr std::array<std::string_view, 4> kRouteSuffixes = {"", "a", "b", "h"};

// A leg's ends.
struct Leg {
  Point from, to;
};

struct Legs {
  std::array<std::optional<Leg>, kRouteSuffixes.size()> leg{};
};

// Whether b lies on the straight piece from a to c (then it adds nothing to the route).
bool lies_between(const Point& a, const Point& b, const Point& c) {
  const std::int64_t cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (cross != 0) return false;
  const std::int64_t dot = (b.x - a.x) * (c.x - a.x) + (b.y - a.y) * (c.y - a.y);
  const std::int64_t length = (c.x - a.x) * (c.x - a.x) + (c.y - a.y) * (c.y - a.y);
  return dot >= 0 && dot <= length;
}

void add_point(Route& route, Point p) {
  if (!route.empty() && route.back() == p) return;
  if (route.size() >= 2 && lies_between(route[route.size() - 2], route.back(), p))
    route.pop_back();
  route.push_back(p);
}

Route route_of(const Legs& legs) {
  Route route;
  for (const std::optional<Leg>& leg : legs.leg) {
    if (!leg) continue;
    if (route.empty()) add_point(route, leg->from);
    add_point(route, leg->to);
  }
  if (route.size() < 2) route.clear();
  return route;
}

// Takes `segment` as the leg its suffix (what follows the connector's name, `name_size`
// characters) names, unless that leg was met before.
void add_leg(Legs& legs, const DrawnObject& segment, std::size_t name_size) {
  const std::string_view suffix = segment.name.substr(name_size);
  for (std::size_t i = 0; i < kRouteSuffixes.size(); ++i)
    if (suffix == kRouteSuffixes[i] && !legs.leg[i])
      legs.leg[i] = Leg{{segment.x1, segment.y1}, {segment.x2, segment.y2}};
}

std::vector<FlowConnector> read_connectors(const DrawingSource& drawing) {
  std::vector<FlowConnector> connectors;
  std::vector<Legs> legs;
  NameTable seen;
  seen.reserve(drawing.object_count() / 4);
  const auto connector_name = [&](std::size_t i) -> std::string_view { return connectors[i].name; };
  drawing.for_each_object([&](const DrawnObject& object) {
    if (object.type != engine::ObjectType::Line || object.tag.empty()) return true;
    std::string name = kinds::connector_of_segment(object.name);
    // The first segment carries the connector's label (its condition).
    const bool first = object.name == name;
    // The segments of a connector are made one after another: most need no look-up.
    if (!connectors.empty() && connectors.back().name == name) {
      add_leg(legs.back(), object, name.size());
      if (first) connectors.back().label = object.label;
      return true;
    }
    const std::size_t position = seen.insert(name, connectors.size(), connector_name);
    if (position == connectors.size()) {
      // The tag of the first segment met stands for the connector, as in the extraction.
      line_tag tag = parse_line_tag_text(std::string(object.tag));
      FlowConnector connector;
      connector.name = std::move(name);
      connector.start = std::move(tag.is_start_object);
      connector.end = std::move(tag.is_end_object);
      connectors.push_back(std::move(connector));
      legs.emplace_back();
    }
    add_leg(legs[position], object, connectors[position].name.size());
    if (first) connectors[position].label = object.label;
    return true;
  });
  for (std::size_t i = 0; i < connectors.size(); ++i) connectors[i].route = route_of(legs[i]);
  return connectors;
}

}  // namespace

const FlowBlock* FlowDrawing::find(std::string_view name) const {
  const std::size_t position = index.find(name, [this](std::size_t i) -> std::string_view { return blocks[i].name; });
  return position == NameTable::kNone ? nullptr : &blocks[position];
}

std::vector<FlowConnector> read_flow_connectors(const DrawingSource& source) { return read_connectors(source); }

namespace {

// The lanes, and each block's lane: the one that holds its centre.
void read_lanes(const DrawingSource& source, FlowDrawing& drawing) {
  const std::vector<Lane> lanes = lanes_of(source);
  if (lanes.empty()) return;
  for (const Lane& lane : lanes)
    drawing.lanes.push_back({std::string(lane.name), std::string(lane.title), lane.box});
  for (FlowBlock& block : drawing.blocks) {
    const int index = lane_index(lanes, lane_of_box(lanes, block.box));
    if (index >= 0) block.lane = static_cast<std::size_t>(index);
  }
}

}  // namespace

FlowDrawing read_flow_drawing(const DrawingSource& source, const engine::RowSet& flowdata) {
  FlowDrawing drawing;
  drawing.blocks.reserve(static_cast<std::size_t>(flowdata.RowCount()));
  drawing.index.reserve(static_cast<std::size_t>(flowdata.RowCount()));
  for (long row = 1; row <= flowdata.RowCount(); ++row) {
    const std::string name = flowdata.GetItemString(row, "obj_name").value_or("");
    const long prop = flowdata.GetItemNumber(row, "flow_prop").value_or(0);
    std::string successors = flowdata.GetItemString(row, "obj_nextobj").value_or("");
    DrawnObject object;
    if (!find_block_object(source, name, object)) {
      FlowBlock phantom;
      phantom.name = name;
      phantom.flow_prop = prop;
      phantom.successors = std::move(successors);
      drawing.phantoms.push_back(std::move(phantom));
      continue;
    }
    drawing.blocks.push_back(make_block(source, object, prop, std::move(successors)));
  }
  const auto block_name = [&](std::size_t i) -> std::string_view { return drawing.blocks[i].name; };
  for (std::size_t i = 0; i < drawing.blocks.size(); ++i)
    drawing.index.insert(drawing.blocks[i].name, i, block_name);
  read_lanes(source, drawing);
  drawing.connectors = read_connectors(source);
  const auto position_of = [&](const FlowBlock* block) {
    return block ? static_cast<std::size_t>(block - drawing.blocks.data()) : FlowConnector::kNoBlock;
  };
  for (FlowConnector& connector : drawing.connectors) {
    connector.start_block = position_of(drawing.find(connector.start));
    connector.end_block = position_of(drawing.find(connector.end));
  }
  return drawing;
}

std::string with_lf_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return out;
}

}  // namespace flow
