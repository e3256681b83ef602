// Writing a drawing as BPMN 2.0 XML with its diagram.
#include "flowdata/bpmn_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/atomic_file.h"
#include "core/xml_text.h"
#include "flowdata/diagram_room.h"
#include "flowdata/gateway_kinds.h"
#include "flowdata/process_graph.h"
#include "flowdata/shown_name.h"
#include "flowdata/unique_ids.h"

namespace flow {
namespace {

constexpr const char* kTargetNamespace = "urn:flowdesigner:process";
constexpr const char* kDefinitionsId = "Definitions_1";
constexpr const char* kProcessId = "Process_1";
constexpr const char* kDiagramId = "Diagram_1";
constexpr const char* kPlaneId = "Plane_1";
// A drawing with lanes is one pool: the process as a participant of a collaboration, which the
// diagram shows, its lanes in one lane set.
constexpr const char* kCollaborationId = "Collaboration_1";
constexpr const char* kParticipantId = "Participant_1";
constexpr const char* kLaneSetId = "LaneSet_1";
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Canvas units per pixel: a modeler shows the drawing at the size the designer does.
constexpr std::int64_t kUnitsPerPixel = 4;
// A modeler's event circle (36 pixels) and gateway diamond (50), and the room between such a
// shape and its block.
constexpr std::int64_t kEventSide = 36 * kUnitsPerPixel;
constexpr std::int64_t kGatewaySide = 50 * kUnitsPerPixel;
constexpr std::int64_t kEventGap = 40 * kUnitsPerPixel;
constexpr std::int64_t kGatewayGap = 30 * kUnitsPerPixel;
// The band a modeler shows the pool's name in, left of its lanes.
constexpr std::int64_t kPoolHeader = 30 * kUnitsPerPixel;
// Between a label and what it names.
constexpr std::int64_t kLabelGap = 3 * kUnitsPerPixel;

// The name of the gateway the export adds where one branch is chosen after a block.
std::string choice_after(const FlowBlock& block) {
  const std::string name = shown_name(block);
  return name.empty() ? "选择去向" : name + "后的去向";
}

// Canvas units as pixels: whole, or with the quarter written out (132.25).
void append_pixels(std::string& out, std::int64_t units) {
  if (units < 0) out += '-';
  const std::uint64_t magnitude =
      units < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  out += std::to_string(magnitude / kUnitsPerPixel);
  static constexpr std::array<const char*, 4> kQuarters = {"", ".25", ".5", ".75"};
  out += kQuarters[magnitude % kUnitsPerPixel];
}

Point centre_of(const Box& b) { return {b.left + b.Width() / 2, b.top + b.Height() / 2}; }

enum class Side { Left, Right, Top, Bottom };

Point middle_of(const Box& b, Side side) {
  switch (side) {
    case Side::Left: return {b.left, b.top + b.Height() / 2};
    case Side::Right: return {b.right, b.top + b.Height() / 2};
    case Side::Top: return {b.left + b.Width() / 2, b.top};
    case Side::Bottom: break;
  }
  return {b.left + b.Width() / 2, b.bottom};
}

// The side of `b` that faces `p`: the one p lies furthest beyond.
Side side_facing(const Box& b, const Point& p) {
  const std::int64_t beyond[4] = {b.left - p.x, p.x - b.right, b.top - p.y, p.y - b.bottom};
  return static_cast<Side>(std::max_element(beyond, beyond + 4) - beyond);
}

// The side of `b` a route's end `p` lies on (a connector leaves and enters a block there).
std::optional<Side> side_at(const Box& b, const Point& p) {
  if (p.x == b.left) return Side::Left;
  if (p.x == b.right) return Side::Right;
  if (p.y == b.top) return Side::Top;
  if (p.y == b.bottom) return Side::Bottom;
  return std::nullopt;
}

// A box of `width` x `height` beside `b` on `side`, `gap` away, centred on that side.
Box beside(const Box& b, Side side, std::int64_t gap, std::int64_t width, std::int64_t height) {
  const Point m = middle_of(b, side);
  switch (side) {
    case Side::Left: return Box::OfSize(b.left - gap - width, m.y - height / 2, width, height);
    case Side::Right: return Box::OfSize(b.right + gap, m.y - height / 2, width, height);
    case Side::Top: return Box::OfSize(m.x - width / 2, b.top - gap - height, width, height);
    case Side::Bottom: break;
  }
  return Box::OfSize(m.x - width / 2, b.bottom + gap, width, height);
}

// A straight route from box `from` to box `to`, between the sides that face each other.
Route straight_route(const Box& from, const Box& to) {
  if (to.left >= from.right) return {middle_of(from, Side::Right), middle_of(to, Side::Left)};
  if (to.right <= from.left) return {middle_of(from, Side::Left), middle_of(to, Side::Right)};
  if (to.top >= from.bottom) return {middle_of(from, Side::Bottom), middle_of(to, Side::Top)};
  if (to.bottom <= from.top) return {middle_of(from, Side::Top), middle_of(to, Side::Bottom)};
  return {centre_of(from), centre_of(to)};
}

Point point_along(const Point& a, const Point& b, double t) {
  return {a.x + static_cast<std::int64_t>(std::llround(t * static_cast<double>(b.x - a.x))),
          a.y + static_cast<std::int64_t>(std::llround(t * static_cast<double>(b.y - a.y)))};
}

void push_distinct(Route& route, const Point& p) {
  if (route.empty() || !(route.back() == p)) route.push_back(p);
}

// `route` leaving from `box` instead of its first point: from where it last leaves the box,
// or, when it never meets it, from the side facing its second point.
Route leaving(const Route& route, const Box& box) {
  std::size_t segment = kNone;
  double at = 0;
  for (std::size_t i = 1; i < route.size(); ++i)
    if (const auto cut = clip_segment(route[i - 1], route[i], box)) segment = i, at = cut->second;
  Route out;
  if (segment == kNone) {
    const Point next = route.size() > 1 ? route[1] : route.back();
    out.push_back(middle_of(box, side_facing(box, next)));
    segment = 1;
  } else {
    out.push_back(point_along(route[segment - 1], route[segment], at));
  }
  for (std::size_t i = segment; i < route.size() && out.size() < Route::kMostPoints; ++i) push_distinct(out, route[i]);
  if (out.size() < 2) out.push_back(centre_of(box));
  return out;
}

// `route` entering `box` instead of reaching its last point: up to where it first meets the
// box, or, when it never does, to the side facing its last point but one.
Route entering(const Route& route, const Box& box) {
  Route out;
  for (std::size_t i = 1; i < route.size(); ++i) {
    push_distinct(out, route[i - 1]);
    if (const auto cut = clip_segment(route[i - 1], route[i], box)) {
      push_distinct(out, point_along(route[i - 1], route[i], cut->first));
      if (out.size() < 2) out.push_back(middle_of(box, side_facing(box, out.back())));
      return out;
    }
  }
  out.clear();
  for (std::size_t i = 0; i + 1 < route.size(); ++i) push_distinct(out, route[i]);
  if (out.empty()) out.push_back(route.empty() ? centre_of(box) : route.back());
  push_distinct(out, middle_of(box, side_facing(box, out.back())));
  if (out.size() < 2) out.push_back(centre_of(box));
  return out;
}

// `p` moved onto the circle inside `box`, on the line from its centre: a connector drawn to
// an ellipse that became an event ends on the event.
Point onto_circle(const Point& p, const Box& box) {
  const Point c = centre_of(box);
  const double dx = static_cast<double>(p.x - c.x), dy = static_cast<double>(p.y - c.y);
  const double length = std::hypot(dx, dy);
  if (length == 0) return p;
  const double r = static_cast<double>(box.Width()) / 2 / length;
  return {c.x + std::llround(dx * r), c.y + std::llround(dy * r)};
}

// A flow node, a note, or an event or gateway the export adds.
struct Node {
  std::string id;
  std::string_view element = "task";
  std::string name;  // "" for none
  const FlowBlock* block = nullptr;  // the block it shows, if any
  Box box;
  std::optional<Box> label;
  std::vector<std::size_t> incoming, outgoing;  // flows by position
  std::size_t default_flow = kNone;
  bool is_event() const { return element == "startEvent" || element == "endEvent"; }
  bool is_gateway() const { return element.find("Gateway") != std::string_view::npos; }
};

struct Edge {
  std::string id;
  std::size_t source = 0, target = 0;  // nodes by position
  Route waypoints;
  std::string name;
  bool conditional = false;  // the name is the condition of a branch
  std::optional<Box> label;
};

class BpmnWriter {
 public:
  BpmnWriter(const FlowDrawing& drawing, std::string_view process_name, const BpmnOptions& options)
      : drawing_(drawing),
        process_name_(process_name),
        options_(options),
        graph_(process_graph(drawing)),
        kinds_(gateway_kinds(drawing, graph_)),
        room_(block_boxes()) {
    // The elements take their ids before the diagram's shapes and edges: an element's id
    // stays the one its object's name gives, and a shape of the same name gives way.
    taken_.reserve(drawing_.blocks.size() * 6 + drawing_.connectors.size() * 2);
    for (const char* id : {kDefinitionsId, kProcessId, kDiagramId, kPlaneId}) taken_.take(id);
    if (has_lanes())
      for (const char* id : {kCollaborationId, kParticipantId, kLaneSetId}) taken_.take(id);
    ids_.reserve(drawing_.blocks.size());
    for (const FlowBlock& block : drawing_.blocks) {
      room_.take(block.box);
      ids_.push_back(new_id(id_prefix(block), block.name));
    }
    for (const FlowLane& lane : drawing_.lanes) lane_ids_.push_back(new_id("Lane_", lane.name));
  }

  BpmnDocument run() {
    plan();
    write();
    return std::move(document_);
  }

  // The document handed to `put` in pieces as it is written; answers false once `put`
  // refused one.
  bool run(engine::PutPiece put, std::vector<LeftOutConnector>& left_out) {
    plan();
    left_out = std::move(document_.left_out);
    put_ = &put;
    write();
    return put_ok_;
  }

 private:
  void plan() {
    add_block_nodes();
    add_process_flows();
    add_associations();
    add_gateways();
    add_events();
    add_labels();
  }

  // Streamed, the text goes out whenever a piece's worth has been written; whole, it stays.
  void hand_on(bool last) {
    if (!put_ || (!last && out_.size() < kPieceBytes)) return;
    if (put_ok_) put_ok_ = (*put_)(out_);
    out_.clear();
  }

  std::vector<Box> block_boxes() const {
    std::vector<Box> boxes;
    for (const FlowBlock& block : drawing_.blocks) boxes.push_back(block.box);
    return boxes;
  }

  std::string new_id(std::string_view prefix, std::string_view name) {
    return taken_.take(bpmn_id(prefix, name));
  }
  std::size_t position_of(const FlowBlock& block) const {
    return static_cast<std::size_t>(&block - drawing_.blocks.data());
  }

  // ---- what each block becomes -----------------------------------------------------------
  // A start node that is an ellipse named 开始 is the start event itself, an end node that is
  // one named 结束 the end event.
  const char* event_element(const FlowBlock& block) const {
    if (block.kind->kind != NodeKind::Ellipse) return nullptr;
    const std::size_t b = position_of(block);
    if (graph_.is_start(b) && shows_start_word(block)) return "startEvent";
    if (graph_.is_end(b) && shows_end_word(block)) return "endEvent";
    return nullptr;
  }

  const char* id_prefix(const FlowBlock& block) const {
    if (block.is_text_block()) return "TextAnnotation_";
    if (block.is_decision()) return "Gateway_";
    return event_element(block) ? "Event_" : "Activity_";
  }

  void add_block_nodes() {
    nodes_.reserve(drawing_.blocks.size() * 2);
    for (std::size_t b = 0; b < drawing_.blocks.size(); ++b) {
      const FlowBlock& block = drawing_.blocks[b];
      Node node;
      node.id = ids_[b];
      node.block = &block;
      node.box = block.box;
      node.element = block.kind->bpmn_element;
      if (const char* event = event_element(block)) {
        node.element = event;
        const std::int64_t side = std::min(block.box.Width(), block.box.Height());
        const Point c = centre_of(block.box);
        node.box = Box::OfSize(c.x - side / 2, c.y - side / 2, side, side);
      }
      if (!block.is_text_block()) node.name = with_lf_breaks(block.text);
      nodes_.push_back(std::move(node));
    }
  }

  // ---- flows -------------------------------------------------------------------------------
  std::size_t add_flow(std::string id, std::size_t source, std::size_t target, Route waypoints) {
    const std::size_t f = flows_.size();
    nodes_[source].outgoing.push_back(f);
    nodes_[target].incoming.push_back(f);
    flows_.push_back({std::move(id), source, target, std::move(waypoints), {}, false, {}});
    return f;
  }

  Route drawn_route(const FlowConnector& connector) const {
    const FlowBlock& start = drawing_.blocks[connector.start_block];
    const FlowBlock& end = drawing_.blocks[connector.end_block];
    return connector.route.size() >= 2 ? connector.route : straight_route(start.box, end.box);
  }

  // A route drawn to an ellipse that became an event ends on the event's circle.
  Route onto_events(Route route, std::size_t source, std::size_t target) const {
    Route out;
    for (std::size_t i = 0; i < route.size(); ++i) {
      Point p = route[i];
      if (i == 0 && nodes_[source].is_event()) p = onto_circle(p, nodes_[source].box);
      if (i + 1 == route.size() && nodes_[target].is_event()) p = onto_circle(p, nodes_[target].box);
      out.push_back(p);
    }
    return out;
  }

  void add_process_flows() {
    for (const FlowConnector& connector : drawing_.connectors) {
      const FlowBlock* start = drawing_.block_at(connector.start_block);
      const FlowBlock* end = drawing_.block_at(connector.end_block);
      if (!start) document_.left_out.push_back({connector.name, connector.start, true});
      if (!end) document_.left_out.push_back({connector.name, connector.end, false});
    }
    for (const ProcessFlow& flow : graph_.flows) {
      const FlowConnector& first = drawing_.connectors[flow.connector];
      std::string id;
      Route route;
      if (flow.bridged()) {
        id = new_id("Bridge_", first.name + "_" + drawing_.connectors[flow.last].name);
        route = straight_route(drawing_.blocks[flow.from].box, drawing_.blocks[flow.to].box);
      } else {
        id = new_id("Flow_", first.name);
        route = drawn_route(first);
      }
      const std::size_t f = add_flow(std::move(id), flow.from, flow.to, onto_events(route, flow.from, flow.to));
      flows_[f].name = with_lf_breaks(flow.label);
    }
  }

  void add_associations() {
    for (const FlowConnector& connector : drawing_.connectors) {
      const FlowBlock* start = drawing_.block_at(connector.start_block);
      const FlowBlock* end = drawing_.block_at(connector.end_block);
      if (!start || !end || (!start->is_text_block() && !end->is_text_block())) continue;
      associations_.push_back({new_id("Association_", connector.name), connector.start_block,
                               connector.end_block,
                               onto_events(drawn_route(connector), connector.start_block, connector.end_block),
                               {}, false, {}});
    }
  }

  // ---- gateways ----------------------------------------------------------------------------
  std::size_t add_node(std::string id, const char* element, std::string name, Box box) {
    Node node;
    node.id = std::move(id);
    node.element = element;
    node.name = std::move(name);
    node.box = box;
    nodes_.push_back(std::move(node));
    return nodes_.size() - 1;
  }

  // How many of `ends` lie on each side of `box`.
  static std::array<int, 4> side_uses(const Box& box, const std::vector<Point>& ends) {
    std::array<int, 4> uses{};
    for (const Point& p : ends)
      if (const auto side = side_at(box, p)) ++uses[static_cast<std::size_t>(*side)];
    return uses;
  }

  // The sides of `box` most of `ends` lie on first (a gateway goes where its flows are), or
  // fewest first (an event stands clear of them); else in `usual` order.
  static std::array<Side, 4> sides_by_use(const Box& box, const std::vector<Point>& ends,
                                          std::array<Side, 4> usual, bool most_first) {
    const std::array<int, 4> uses = side_uses(box, ends);
    std::stable_sort(usual.begin(), usual.end(), [&](Side a, Side b) {
      const int ua = uses[static_cast<std::size_t>(a)], ub = uses[static_cast<std::size_t>(b)];
      return most_first ? ua > ub : ua < ub;
    });
    return usual;
  }

  // A shape of `side` x `side` beside `box`, the sides tried in `order`, further out when
  // they are taken; a place left of or above the drawing's origin only when no other is free
  // (a modeler opens the diagram there).
  Box place_beside(const Box& box, const std::array<Side, 4>& order, std::int64_t gap, std::int64_t side) {
    std::vector<Box> inside, outside;
    for (std::int64_t distance = 1; distance <= 4; ++distance) {
      for (Side s : order) {
        const Box place = beside(box, s, gap * distance + (distance - 1) * side, side, side);
        (place.left < 0 || place.top < 0 ? outside : inside).push_back(place);
      }
    }
    inside.insert(inside.end(), outside.begin(), outside.end());
    return room_.take_first_free(inside, false);
  }

  static const char* gateway_element(GatewayKind kind) {
    return kind == GatewayKind::Parallel ? "parallelGateway" : "exclusiveGateway";
  }

  // The flows leaving `node` now leave a gateway after it.
  void split_after(std::size_t node) {
    const FlowBlock& block = *nodes_[node].block;
    const GatewayKind kind = kinds_.split[node];
    std::vector<Point> starts;
    for (std::size_t f : nodes_[node].outgoing) starts.push_back(flows_[f].waypoints[0]);
    const Box box = place_beside(nodes_[node].box,
                                 sides_by_use(nodes_[node].box, starts, {Side::Right, Side::Bottom, Side::Top, Side::Left}, true),
                                 kGatewayGap, kGatewaySide);
    const std::size_t gateway = add_node(new_id("Split_", block.name), gateway_element(kind),
                                         kind == GatewayKind::Exclusive ? choice_after(block) : "", box);
    std::vector<std::size_t> branches = std::move(nodes_[node].outgoing);
    nodes_[node].outgoing.clear();
    for (std::size_t f : branches) {
      flows_[f].source = gateway;
      flows_[f].waypoints = leaving(flows_[f].waypoints, box);
      nodes_[gateway].outgoing.push_back(f);
    }
    add_flow(new_id("SplitFlow_", block.name), node, gateway, straight_route(nodes_[node].box, box));
    if (kind == GatewayKind::Exclusive) mark_conditions(gateway);
  }

  // The flows entering `node` now enter a gateway before it.
  void join_before(std::size_t node) {
    const FlowBlock& block = *nodes_[node].block;
    std::vector<Point> ends;
    for (std::size_t f : nodes_[node].incoming) ends.push_back(flows_[f].waypoints.back());
    const Box box = place_beside(nodes_[node].box,
                                 sides_by_use(nodes_[node].box, ends, {Side::Left, Side::Top, Side::Bottom, Side::Right}, true),
                                 kGatewayGap, kGatewaySide);
    const std::size_t gateway = add_node(new_id("Join_", block.name), gateway_element(kinds_.join[node]), "", box);
    std::vector<std::size_t> branches = std::move(nodes_[node].incoming);
    nodes_[node].incoming.clear();
    for (std::size_t f : branches) {
      flows_[f].target = gateway;
      flows_[f].waypoints = entering(flows_[f].waypoints, box);
      nodes_[gateway].incoming.push_back(f);
    }
    add_flow(new_id("JoinFlow_", block.name), gateway, node, straight_route(box, nodes_[node].box));
  }

  // The branches of an exclusive gateway: a labelled one is taken on its condition; the one
  // branch without a label, beside labelled ones, is the default.
  void mark_conditions(std::size_t gateway) {
    std::size_t unlabelled = 0, last_unlabelled = kNone;
    for (std::size_t f : nodes_[gateway].outgoing) {
      if (flows_[f].name.empty()) {
        ++unlabelled;
        last_unlabelled = f;
      } else {
        flows_[f].conditional = true;
      }
    }
    if (unlabelled == 1 && nodes_[gateway].outgoing.size() > 1) nodes_[gateway].default_flow = last_unlabelled;
  }

  void add_gateways() {
    for (std::size_t b = 0; b < drawing_.blocks.size(); ++b) {
      if (drawing_.blocks[b].is_text_block()) continue;
      if (drawing_.blocks[b].is_decision()) mark_conditions(b);
      else if (kinds_.split[b] != GatewayKind::None) split_after(b);
      if (kinds_.join[b] != GatewayKind::None) join_before(b);
    }
  }

  // ---- events ------------------------------------------------------------------------------
  std::vector<Point> flow_ends_at(std::size_t node) const {
    std::vector<Point> ends;
    for (std::size_t f : nodes_[node].incoming) ends.push_back(flows_[f].waypoints.back());
    for (std::size_t f : nodes_[node].outgoing) ends.push_back(flows_[f].waypoints[0]);
    return ends;
  }

  void add_events() {
    for (std::size_t b = 0; b < drawing_.blocks.size(); ++b) {
      if (drawing_.blocks[b].is_text_block() || nodes_[b].is_event()) continue;
      const std::string& name = drawing_.blocks[b].name;
      if (graph_.is_start(b)) {
        const Box box = place_beside(nodes_[b].box, sides_by_use(nodes_[b].box, flow_ends_at(b), {Side::Left, Side::Top, Side::Bottom, Side::Right}, false),
                                     kEventGap, kEventSide);
        const std::size_t event = add_node(new_id("StartEvent_", name), "startEvent", "开始", box);
        add_flow(new_id("StartFlow_", name), event, b, straight_route(box, nodes_[b].box));
      }
      if (graph_.is_end(b)) {
        const Box box = place_beside(nodes_[b].box, sides_by_use(nodes_[b].box, flow_ends_at(b), {Side::Right, Side::Bottom, Side::Top, Side::Left}, false),
                                     kEventGap, kEventSide);
        const std::size_t event = add_node(new_id("EndEvent_", name), "endEvent", "结束", box);
        add_flow(new_id("EndFlow_", name), b, event, straight_route(nodes_[b].box, box));
      }
    }
  }

  // ---- labels ------------------------------------------------------------------------------
  // Below a shape first, as modelers put it, then above, right and left of it.
  std::vector<Box> label_places_around(const Box& shape, const Box& size) const {
    std::vector<Box> places;
    for (std::int64_t distance = 0; distance < 3; ++distance) {
      const std::int64_t gap = kLabelGap + distance * size.Height();
      places.push_back(beside(shape, Side::Bottom, gap, size.Width(), size.Height()));
      places.push_back(beside(shape, Side::Top, gap, size.Width(), size.Height()));
      places.push_back(beside(shape, Side::Right, gap + distance * size.Width(), size.Width(), size.Height()));
      places.push_back(beside(shape, Side::Left, gap + distance * size.Width(), size.Width(), size.Height()));
    }
    return places;
  }

  // Beside the middle of each leg, the longest leg first: above or below a level leg, right or
  // left of an upright one, never on it.
  std::vector<Box> label_places_along(const Route& route, const Box& size) const {
    std::vector<std::size_t> legs;
    for (std::size_t i = 1; i < route.size(); ++i) legs.push_back(i);
    const auto length = [&](std::size_t i) {
      return std::abs(route[i].x - route[i - 1].x) + std::abs(route[i].y - route[i - 1].y);
    };
    std::stable_sort(legs.begin(), legs.end(), [&](std::size_t a, std::size_t b) { return length(a) > length(b); });
    std::vector<Box> places;
    for (std::size_t i : legs) {
      const Point a = route[i - 1], b = route[i];
      const Box middle = Box::OfSize((a.x + b.x) / 2, (a.y + b.y) / 2, 0, 0);
      const bool level = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
      for (Side side : level ? std::array<Side, 2>{Side::Top, Side::Bottom} : std::array<Side, 2>{Side::Right, Side::Left})
        places.push_back(beside(middle, side, kLabelGap, size.Width(), size.Height()));
    }
    return places;
  }

  void add_labels() {
    for (const Edge& flow : flows_) room_.take_route(flow.waypoints);
    for (const Edge& association : associations_) room_.take_route(association.waypoints);
    for (Node& node : nodes_) {
      if (node.name.empty() || (!node.is_event() && !node.is_gateway())) continue;
      node.label = room_.take_first_free(label_places_around(node.box, label_size(node.name)), true);
    }
    for (Edge& flow : flows_) {
      if (flow.name.empty() || flow.waypoints.size() < 2) continue;
      flow.label = room_.take_first_free(label_places_along(flow.waypoints, label_size(flow.name)), true);
    }
  }

  // ---- writing -------------------------------------------------------------------------
  void attribute(const char* name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    append_xml_escaped(out_, value);
    out_ += '"';
  }
  void element_text(const char* element, std::string_view text, const char* indent) {
    out_ += indent;
    out_ += '<';
    out_ += element;
    out_ += '>';
    append_xml_escaped(out_, text);
    out_ += "</";
    out_ += element;
    out_ += ">\n";
  }

  void write_node(const Node& node) {
    hand_on(false);
    out_ += "    <bpmn:";
    out_ += node.element;
    attribute("id", node.id);
    if (!node.name.empty()) attribute("name", node.name);
    if (node.default_flow != kNone) attribute("default", flows_[node.default_flow].id);
    out_ += ">\n";
    const FlowBlock* block = node.block;
    if (block && !block->description.empty())
      element_text("bpmn:documentation", with_lf_breaks(block->description), "      ");
    if (block && block->is_text_block()) {
      element_text("bpmn:text", with_lf_breaks(block->text), "      ");
    } else {
      for (std::size_t f : node.incoming) element_text("bpmn:incoming", flows_[f].id, "      ");
      for (std::size_t f : node.outgoing) element_text("bpmn:outgoing", flows_[f].id, "      ");
    }
    out_ += "    </bpmn:";
    out_ += node.element;
    out_ += ">\n";
  }

  void write_flow(const Edge& flow) {
    hand_on(false);
    out_ += "    <bpmn:sequenceFlow";
    attribute("id", flow.id);
    if (!flow.name.empty()) attribute("name", flow.name);
    attribute("sourceRef", nodes_[flow.source].id);
    attribute("targetRef", nodes_[flow.target].id);
    if (!flow.conditional) {
      out_ += " />\n";
      return;
    }
    // The condition as the user wrote it: an engine that runs the process is given its own
    // expression for it.
    out_ += ">\n      <bpmn:conditionExpression xsi:type=\"bpmn:tFormalExpression\">";
    append_xml_escaped(out_, flow.name);
    out_ += "</bpmn:conditionExpression>\n    </bpmn:sequenceFlow>\n";
  }

  void write_association(const Edge& association) {
    hand_on(false);
    out_ += "    <bpmn:association";
    attribute("id", association.id);
    attribute("associationDirection", "One");  // the connector's arrow
    attribute("sourceRef", nodes_[association.source].id);
    attribute("targetRef", nodes_[association.target].id);
    out_ += " />\n";
  }

  bool is_note(const Node& node) const { return node.block && node.block->is_text_block(); }

  // ---- lanes -------------------------------------------------------------------------------
  bool has_lanes() const { return !drawing_.lanes.empty(); }

  // The lane a flow node is in: its block's; an event or gateway the export added, the lane
  // its shape's middle lies in. kNone for a node in no lane.
  std::size_t lane_of(const Node& node) const {
    if (node.block) return node.block->lane == FlowBlock::kNoLane ? kNone : node.block->lane;
    const Point c = centre_of(node.box);
    std::size_t found = kNone;
    for (std::size_t l = 0; l < drawing_.lanes.size(); ++l) {
      const Box& box = drawing_.lanes[l].box;
      if (c.x >= box.left && c.x <= box.right && c.y >= box.top && c.y < box.bottom) found = l;
    }
    return found;
  }

  // The lanes, and every flow node the process holds: a block in no lane lies in the pool
  // beside them, never outside it.
  Box pool_box() const {
    Box pool = drawing_.lanes.front().box;
    for (const FlowLane& lane : drawing_.lanes) pool.Unite(lane.box);
    for (const Node& node : nodes_)
      if (!is_note(node)) pool.Unite(node.box);
    pool.left -= kPoolHeader;
    return pool;
  }

  void write_collaboration() {
    out_ += "  <bpmn:collaboration";
    attribute("id", kCollaborationId);
    out_ += ">\n    <bpmn:participant";
    attribute("id", kParticipantId);
    attribute("name", process_name_.empty() ? std::string_view("流程") : process_name_);
    attribute("processRef", kProcessId);
    out_ += " />\n  </bpmn:collaboration>\n";
  }

  void write_lane_set() {
    std::vector<std::vector<const Node*>> members(drawing_.lanes.size());
    for (const Node& node : nodes_)
      if (!is_note(node))
        if (const std::size_t lane = lane_of(node); lane != kNone) members[lane].push_back(&node);
    out_ += "    <bpmn:laneSet";
    attribute("id", kLaneSetId);
    out_ += ">\n";
    for (std::size_t l = 0; l < drawing_.lanes.size(); ++l) {
      out_ += "      <bpmn:lane";
      attribute("id", lane_ids_[l]);
      if (!drawing_.lanes[l].title.empty()) attribute("name", with_lf_breaks(drawing_.lanes[l].title));
      out_ += members[l].empty() ? " />\n" : ">\n";
      if (members[l].empty()) continue;
      for (const Node* node : members[l]) {
        hand_on(false);  // a lane may list every block of the drawing
        element_text("bpmn:flowNodeRef", node->id, "        ");
      }
      out_ += "      </bpmn:lane>\n";
    }
    out_ += "    </bpmn:laneSet>\n";
  }

  // The pool and its lanes lie across the drawing: a modeler draws them as horizontal bands.
  void write_pool_shapes() {
    open_horizontal_shape(kParticipantId);
    write_bounds(pool_box(), "        ");
    out_ += "      </bpmndi:BPMNShape>\n";
    for (std::size_t l = 0; l < drawing_.lanes.size(); ++l) {
      open_horizontal_shape(lane_ids_[l]);
      write_bounds(drawing_.lanes[l].box, "        ");
      out_ += "      </bpmndi:BPMNShape>\n";
    }
  }

  void open_horizontal_shape(const std::string& id) {
    out_ += "      <bpmndi:BPMNShape";
    attribute("id", taken_.take(id + "_di"));
    attribute("bpmnElement", id);
    attribute("isHorizontal", "true");
    out_ += ">\n";
  }

  void write_process() {
    out_ += "  <bpmn:process";
    attribute("id", kProcessId);
    if (!process_name_.empty()) attribute("name", process_name_);
    attribute("isExecutable", options_.executable ? "true" : "false");
    out_ += ">\n";
    if (has_lanes()) write_lane_set();
    // Flow elements first, artifacts (annotations and associations) after them.
    for (const Node& node : nodes_)
      if (!is_note(node)) write_node(node);
    for (const Edge& flow : flows_) write_flow(flow);
    for (const Node& node : nodes_)
      if (is_note(node)) write_node(node);
    for (const Edge& association : associations_) write_association(association);
    out_ += "  </bpmn:process>\n";
  }

  void write_bounds(const Box& box, const char* indent) {
    out_ += indent;
    out_ += "<dc:Bounds x=\"";
    append_pixels(out_, box.left);
    out_ += "\" y=\"";
    append_pixels(out_, box.top);
    out_ += "\" width=\"";
    append_pixels(out_, box.Width());
    out_ += "\" height=\"";
    append_pixels(out_, box.Height());
    out_ += "\" />\n";
  }

  void write_label(const std::optional<Box>& label) {
    if (!label) return;
    out_ += "        <bpmndi:BPMNLabel>\n";
    write_bounds(*label, "          ");
    out_ += "        </bpmndi:BPMNLabel>\n";
  }

  void open_diagram_element(const char* element, const std::string& id) {
    out_ += "      <bpmndi:";
    out_ += element;
    attribute("id", taken_.take(id + "_di"));
    attribute("bpmnElement", id);
    out_ += ">\n";
  }

  void write_shape(const Node& node) {
    hand_on(false);
    open_diagram_element("BPMNShape", node.id);
    write_bounds(node.box, "        ");
    write_label(node.label);
    out_ += "      </bpmndi:BPMNShape>\n";
  }

  void write_edge(const Edge& edge) {
    hand_on(false);
    open_diagram_element("BPMNEdge", edge.id);
    for (const Point& p : edge.waypoints) {
      out_ += "        <di:waypoint x=\"";
      append_pixels(out_, p.x);
      out_ += "\" y=\"";
      append_pixels(out_, p.y);
      out_ += "\" />\n";
    }
    write_label(edge.label);
    out_ += "      </bpmndi:BPMNEdge>\n";
  }

  void write_diagram() {
    out_ += "  <bpmndi:BPMNDiagram";
    attribute("id", kDiagramId);
    out_ += ">\n    <bpmndi:BPMNPlane";
    attribute("id", kPlaneId);
    attribute("bpmnElement", has_lanes() ? kCollaborationId : kProcessId);
    out_ += ">\n";
    if (has_lanes()) write_pool_shapes();
    for (const Node& node : nodes_) write_shape(node);
    for (const Edge& flow : flows_) write_edge(flow);
    for (const Edge& association : associations_) write_edge(association);
    out_ += "    </bpmndi:BPMNPlane>\n  </bpmndi:BPMNDiagram>\n";
  }

  void write() {
    out_.reserve(put_ ? kPieceBytes + 4096
                      : drawing_.blocks.size() * 900 + drawing_.connectors.size() * 500 + 1024);
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<bpmn:definitions";
    out_ += kBpmnNamespaceDeclarations;
    attribute("id", kDefinitionsId);
    attribute("targetNamespace", kTargetNamespace);
    attribute("exporter", "流程设计器");
    attribute("exporterVersion", "1");
    out_ += ">\n";
    if (has_lanes()) write_collaboration();
    write_process();
    write_diagram();
    out_ += "</bpmn:definitions>\n";
    if (put_) {
      hand_on(true);
    } else {
      document_.xml = std::move(out_);
    }
  }

  const FlowDrawing& drawing_;
  std::string_view process_name_;
  BpmnOptions options_;
  ProcessGraph graph_;
  GatewayKinds kinds_;
  UniqueIds taken_;
  DiagramRoom room_;  // blocks, the shapes added beside them, labels and lines
  std::vector<std::string> ids_;  // by block position
  std::vector<std::string> lane_ids_;  // by lane position
  std::vector<Node> nodes_;       // the blocks by position, then what the export adds
  std::vector<Edge> flows_, associations_;
  std::string out_;
  BpmnDocument document_;
  static constexpr std::size_t kPieceBytes = std::size_t{64} << 10;
  engine::PutPiece* put_ = nullptr;  // streamed: where the pieces go
  bool put_ok_ = true;
};

}  // namespace

// The names are the ones a BPMN reader matches exactly, character for character.
const char* const kBpmnNamespaceDeclarations =
    " xmlns:bpmn=\"http://www.omg.org/spec/BPMN/20100524/MODEL\""
    " xmlns:bpmndi=\"http://www.omg.org/spec/BPMN/20100524/DI\""
    " xmlns:dc=\"http://www.omg.org/spec/DD/20100524/DC\""
    " xmlns:di=\"http://www.omg.org/spec/DD/20100524/DI\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

std::string bpmn_id(std::string_view prefix, std::string_view name) {
  static constexpr const char* kHex = "0123456789ABCDEF";
  std::string id(prefix);
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') || c == '_';
    if (plain) {
      id += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      id += '-';
      id += kHex[byte >> 4];
      id += kHex[byte & 0xF];
    }
  }
  return id;
}

BpmnDocument bpmn_document(const FlowDrawing& drawing, std::string_view process_name,
                           const BpmnOptions& options) {
  return BpmnWriter(drawing, process_name, options).run();
}

engine::SaveResult write_bpmn_file(const std::string& path, const BpmnDocument& document) {
  return engine::AtomicSave(path, document.xml);
}

bool write_bpmn(const FlowDrawing& drawing, std::string_view process_name, engine::PutPiece put,
                std::vector<LeftOutConnector>& left_out, const BpmnOptions& options) {
  return BpmnWriter(drawing, process_name, options).run(put, left_out);
}

engine::SaveResult write_bpmn_file(const std::string& path, const FlowDrawing& drawing,
                                   std::string_view process_name,
                                   std::vector<LeftOutConnector>& left_out,
                                   const BpmnOptions& options) {
  return engine::AtomicSaveWith(path, [&](engine::PutPiece put) {
    return write_bpmn(drawing, process_name, put, left_out, options);
  });
}

}  // namespace flow
