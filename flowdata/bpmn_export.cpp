// Writing a drawing as BPMN 2.0 XML with its diagram.
#include "flowdata/bpmn_export.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/atomic_file.h"
#include "flowdata/box_grid.h"
#include "core/xml_text.h"
#include "flowdata/unique_ids.h"

namespace flow {
namespace {

constexpr const char* kTargetNamespace = "urn:flowdesigner:process";
constexpr const char* kDefinitionsId = "Definitions_1";
constexpr const char* kProcessId = "Process_1";
constexpr const char* kStartEventId = "StartEvent_1";
constexpr const char* kDiagramId = "Diagram_1";
constexpr const char* kPlaneId = "Plane_1";

// Canvas units per pixel: a modeler shows the drawing at the size the designer does.
constexpr std::int64_t kUnitsPerPixel = 4;
// A modeler's event circle (36 pixels) and the room between it and its block.
constexpr std::int64_t kEventSide = 36 * kUnitsPerPixel;
constexpr std::int64_t kEventGap = 40 * kUnitsPerPixel;

// Canvas units as pixels: whole, or with the quarter written out (132.25).
void append_pixels(std::string& out, std::int64_t units) {
  if (units < 0) out += '-';
  const std::uint64_t magnitude =
      units < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  out += std::to_string(magnitude / kUnitsPerPixel);
  static constexpr std::array<const char*, 4> kQuarters = {"", ".25", ".5", ".75"};
  out += kQuarters[magnitude % kUnitsPerPixel];
}

Point middle_of_left(const Box& b) { return {b.left, b.top + b.Height() / 2}; }
Point middle_of_right(const Box& b) { return {b.right, b.top + b.Height() / 2}; }
Point middle_of_top(const Box& b) { return {b.left + b.Width() / 2, b.top}; }
Point middle_of_bottom(const Box& b) { return {b.left + b.Width() / 2, b.bottom}; }

// A straight route from box `from` to box `to`, between the sides that face each other.
Route straight_route(const Box& from, const Box& to) {
  if (to.left >= from.right) return {middle_of_right(from), middle_of_left(to)};
  if (to.right <= from.left) return {middle_of_left(from), middle_of_right(to)};
  if (to.top >= from.bottom) return {middle_of_bottom(from), middle_of_top(to)};
  if (to.bottom <= from.top) return {middle_of_top(from), middle_of_bottom(to)};
  return {{from.left + from.Width() / 2, from.top + from.Height() / 2},
          {to.left + to.Width() / 2, to.top + to.Height() / 2}};
}

struct Edge {
  std::string id;
  std::string source, target;  // element ids
  Route waypoints;
};

// A flow (by its place among the flows) into or out of a block (by its place in the drawing).
struct Ref {
  std::size_t block, flow;
};

struct Event {
  std::string id;
  Box box;
  std::vector<std::string> flows;  // outgoing of the start event, incoming of an end event
};

class BpmnWriter {
 public:
  BpmnWriter(const FlowDrawing& drawing, std::string_view process_name)
      : drawing_(drawing),
        process_name_(process_name),
        placed_(block_boxes()) {
    // The elements take their ids before the diagram's shapes and edges: an element's id
    // stays the one its object's name gives, and a shape of the same name gives way.
    taken_.reserve(drawing_.blocks.size() * 4 + drawing_.connectors.size() * 2);
    for (const char* id : {kDefinitionsId, kProcessId, kStartEventId, kDiagramId, kPlaneId})
      taken_.take(id);
    ids_.reserve(drawing_.blocks.size());
    for (const FlowBlock& block : drawing_.blocks) {
      placed_.add(block.box);
      ids_.push_back(new_id(block.is_text_block() ? "TextAnnotation_" : "Activity_", block.name));
    }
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
    add_start_flows();
    add_connectors();
    add_end_flows();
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
  const std::string& id_of(const FlowBlock& block) const { return ids_[position_of(block)]; }
  std::size_t position_of(const FlowBlock& block) const {
    return static_cast<std::size_t>(&block - drawing_.blocks.data());
  }

  // An event's box beside `block`, clear of every block and event placed so far where one
  // of the four places is; else the first place, which at least keeps clear of `block`.
  Box place_event(const FlowBlock& block, bool before) {
    const Box& b = block.box;
    const std::int64_t across = b.top + b.Height() / 2 - kEventSide / 2;
    const std::int64_t along = b.left + b.Width() / 2 - kEventSide / 2;
    const Box left = Box::OfSize(b.left - kEventGap - kEventSide, across, kEventSide, kEventSide);
    const Box right = Box::OfSize(b.right + kEventGap, across, kEventSide, kEventSide);
    const Box above = Box::OfSize(along, b.top - kEventGap - kEventSide, kEventSide, kEventSide);
    const Box below = Box::OfSize(along, b.bottom + kEventGap, kEventSide, kEventSide);
    const std::array<Box, 4> places = before ? std::array<Box, 4>{left, above, below, right}
                                             : std::array<Box, 4>{right, below, above, left};
    // A place left of or above the drawing's origin is taken only when no other is free:
    // a modeler opens the diagram there.
    Box chosen = places[0];
    bool found = false;
    for (bool inside_only : {true, false}) {
      for (const Box& place : places) {
        if (found || (inside_only && (place.left < 0 || place.top < 0))) continue;
        if (placed_.overlaps_any(place)) continue;
        chosen = place;
        found = true;
      }
    }
    placed_.add(chosen);
    return chosen;
  }

  void add_start_flows() {
    for (const FlowBlock& block : drawing_.blocks) {
      if (block.flow_prop != 1 || block.is_text_block()) continue;
      if (!start_) start_ = Event{kStartEventId, place_event(block, true), {}};
      const std::string id = new_id("StartFlow_", block.name);
      start_->flows.push_back(id);
      incoming_.push_back({position_of(block), flows_.size()});
      flows_.push_back({id, kStartEventId, id_of(block), straight_route(start_->box, block.box)});
    }
  }

  void add_end_flows() {
    for (const FlowBlock& block : drawing_.blocks) {
      if (block.flow_prop != 3 || block.is_text_block()) continue;
      Event end{new_id("EndEvent_", block.name), place_event(block, false), {}};
      const std::string id = new_id("EndFlow_", block.name);
      end.flows.push_back(id);
      outgoing_.push_back({position_of(block), flows_.size()});
      flows_.push_back({id, id_of(block), end.id, straight_route(block.box, end.box)});
      ends_.push_back(std::move(end));
    }
  }

  void add_connectors() {
    for (const FlowConnector& connector : drawing_.connectors) {
      const FlowBlock* start = drawing_.block_at(connector.start_block);
      const FlowBlock* end = drawing_.block_at(connector.end_block);
      if (!start) document_.left_out.push_back({connector.name, connector.start, true});
      if (!end) document_.left_out.push_back({connector.name, connector.end, false});
      if (!start || !end) continue;
      Route route = connector.route;
      if (route.size() < 2) route = straight_route(start->box, end->box);
      if (start->is_text_block() || end->is_text_block()) {
        associations_.push_back({new_id("Association_", connector.name), id_of(*start),
                                 id_of(*end), std::move(route)});
        continue;
      }
      const std::string id = new_id("Flow_", connector.name);
      outgoing_.push_back({position_of(*start), flows_.size()});
      incoming_.push_back({position_of(*end), flows_.size()});
      flows_.push_back({id, id_of(*start), id_of(*end), std::move(route)});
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
  void refs(const char* element, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) element_text(element, id, "      ");
  }
  // The flows of `refs` (sorted by block) at the block at `position`, from `*cursor` on.
  void block_refs(const char* element, const std::vector<Ref>& refs, std::size_t position,
                  std::size_t* cursor) {
    for (; *cursor < refs.size() && refs[*cursor].block == position; ++*cursor)
      element_text(element, flows_[refs[*cursor].flow].id, "      ");
  }

  void write_event(const char* element, const Event& event, const char* name, bool start) {
    hand_on(false);
    out_ += "    <bpmn:";
    out_ += element;
    attribute("id", event.id);
    attribute("name", name);
    out_ += ">\n";
    refs(start ? "bpmn:outgoing" : "bpmn:incoming", event.flows);
    out_ += "    </bpmn:";
    out_ += element;
    out_ += ">\n";
  }

  void write_block(const FlowBlock& block) {
    hand_on(false);
    const std::string_view element = block.kind->bpmn_element;
    const std::string text = with_lf_breaks(block.text);
    out_ += "    <bpmn:";
    out_ += element;
    attribute("id", id_of(block));
    if (!block.is_text_block() && !text.empty()) attribute("name", text);
    out_ += ">\n";
    if (!block.description.empty())
      element_text("bpmn:documentation", with_lf_breaks(block.description), "      ");
    if (block.is_text_block()) {
      element_text("bpmn:text", text, "      ");
    } else {
      block_refs("bpmn:incoming", incoming_, position_of(block), &in_cursor_);
      block_refs("bpmn:outgoing", outgoing_, position_of(block), &out_cursor_);
    }
    out_ += "    </bpmn:";
    out_ += element;
    out_ += ">\n";
  }

  void write_edge_element(const char* element, const Edge& edge, bool association) {
    hand_on(false);
    out_ += "    <bpmn:";
    out_ += element;
    attribute("id", edge.id);
    if (association) attribute("associationDirection", "One");  // the connector's arrow
    attribute("sourceRef", edge.source);
    attribute("targetRef", edge.target);
    out_ += " />\n";
  }

  void write_process() {
    out_ += "  <bpmn:process";
    attribute("id", kProcessId);
    if (!process_name_.empty()) attribute("name", process_name_);
    attribute("isExecutable", "false");
    out_ += ">\n";
    // Flow elements first, artifacts (annotations and associations) after them.
    if (start_) write_event("startEvent", *start_, "开始", true);
    for (const FlowBlock& block : drawing_.blocks)
      if (!block.is_text_block()) write_block(block);
    for (const Event& end : ends_) write_event("endEvent", end, "结束", false);
    for (const Edge& flow : flows_) write_edge_element("sequenceFlow", flow, false);
    for (const FlowBlock& block : drawing_.blocks)
      if (block.is_text_block()) write_block(block);
    for (const Edge& association : associations_)
      write_edge_element("association", association, true);
    out_ += "  </bpmn:process>\n";
  }

  void write_shape(const std::string& element_id, const Box& box, bool collapsed) {
    hand_on(false);
    out_ += "      <bpmndi:BPMNShape";
    attribute("id", taken_.take(element_id + "_di"));
    attribute("bpmnElement", element_id);
    if (collapsed) attribute("isExpanded", "false");
    out_ += ">\n        <dc:Bounds x=\"";
    append_pixels(out_, box.left);
    out_ += "\" y=\"";
    append_pixels(out_, box.top);
    out_ += "\" width=\"";
    append_pixels(out_, box.Width());
    out_ += "\" height=\"";
    append_pixels(out_, box.Height());
    out_ += "\" />\n      </bpmndi:BPMNShape>\n";
  }

  void write_edge(const Edge& edge) {
    hand_on(false);
    out_ += "      <bpmndi:BPMNEdge";
    attribute("id", taken_.take(edge.id + "_di"));
    attribute("bpmnElement", edge.id);
    out_ += ">\n";
    for (const Point& p : edge.waypoints) {
      out_ += "        <di:waypoint x=\"";
      append_pixels(out_, p.x);
      out_ += "\" y=\"";
      append_pixels(out_, p.y);
      out_ += "\" />\n";
    }
    out_ += "      </bpmndi:BPMNEdge>\n";
  }

  void write_diagram() {
    out_ += "  <bpmndi:BPMNDiagram";
    attribute("id", kDiagramId);
    out_ += ">\n    <bpmndi:BPMNPlane";
    attribute("id", kPlaneId);
    attribute("bpmnElement", kProcessId);
    out_ += ">\n";
    if (start_) write_shape(start_->id, start_->box, false);
    for (const FlowBlock& block : drawing_.blocks)
      write_shape(id_of(block), block.box, block.kind->bpmn_collapsed);
    for (const Event& end : ends_) write_shape(end.id, end.box, false);
    for (const Edge& flow : flows_) write_edge(flow);
    for (const Edge& association : associations_) write_edge(association);
    out_ += "    </bpmndi:BPMNPlane>\n  </bpmndi:BPMNDiagram>\n";
  }

  void write() {
    for (auto* refs : {&incoming_, &outgoing_})
      std::stable_sort(refs->begin(), refs->end(),
                       [](const Ref& a, const Ref& b) { return a.block < b.block; });
    out_.reserve(put_ ? kPieceBytes + 4096
                      : drawing_.blocks.size() * 700 + drawing_.connectors.size() * 400 + 1024);
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<bpmn:definitions";
    out_ += kBpmnNamespaceDeclarations;
    attribute("id", kDefinitionsId);
    attribute("targetNamespace", kTargetNamespace);
    attribute("exporter", "流程设计器");
    attribute("exporterVersion", "1");
    out_ += ">\n";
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
  UniqueIds taken_;
  std::vector<std::string> ids_;                               // by block position
  // The flows into and out of each block; sorted by block before the blocks are written, in
  // the order the flows were made within a block.
  std::vector<Ref> incoming_, outgoing_;
  std::size_t in_cursor_ = 0, out_cursor_ = 0;
  BoxGrid placed_;  // blocks and the events placed beside them
  std::optional<Event> start_;
  std::vector<Event> ends_;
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
    " xmlns:di=\"http://www.omg.org/spec/DD/20100524/DI\"";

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

BpmnDocument bpmn_document(const FlowDrawing& drawing, std::string_view process_name) {
  return BpmnWriter(drawing, process_name).run();
}

engine::SaveResult write_bpmn_file(const std::string& path, const BpmnDocument& document) {
  return engine::AtomicSave(path, document.xml);
}

bool write_bpmn(const FlowDrawing& drawing, std::string_view process_name, engine::PutPiece put,
                std::vector<LeftOutConnector>& left_out) {
  return BpmnWriter(drawing, process_name).run(put, left_out);
}

engine::SaveResult write_bpmn_file(const std::string& path, const FlowDrawing& drawing,
                                   std::string_view process_name,
                                   std::vector<LeftOutConnector>& left_out) {
  return engine::AtomicSaveWith(path, [&](engine::PutPiece put) {
    return write_bpmn(drawing, process_name, put, left_out);
  });
}

}  // namespace flow
