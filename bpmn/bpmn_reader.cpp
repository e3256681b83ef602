// Reading a BPMN 2.0 file in one pass: the processes, the collaboration and the diagram are
// gathered as they come (a file may put them in any order), then the process to show is
// chosen, given its diagram, and its references are checked.
#include "bpmn/bpmn_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/words.h"

namespace flow::bpmn {
namespace {

using xml::XmlToken;

// Elements that draw nothing and say nothing a drawing could show: read past in silence.
bool says_nothing_drawn(std::string_view element) {
  static constexpr std::string_view kSilent[] = {
      "extensionElements", "incoming", "outgoing", "ioSpecification", "ioBinding", "property",
      "dataObject", "resourceRole", "performer", "humanPerformer", "potentialOwner",
      "auditing", "monitoring", "correlationSubscription", "supports"};
  return std::find(std::begin(kSilent), std::end(kSilent), element) != std::end(kSilent);
}

// What a flow node may hold that the drawing does not show, and that is worth a mention.
bool is_node_detail_left_out(std::string_view element) {
  static constexpr std::string_view kCounted[] = {
      "dataInputAssociation", "dataOutputAssociation", "multiInstanceLoopCharacteristics",
      "standardLoopCharacteristics"};
  return std::find(std::begin(kCounted), std::end(kCounted), element) != std::end(kCounted);
}

using engine::TrimBlanks;

// A finite number as written in a diagram ("12", "-3.5", "1e2"); null for anything else.
std::optional<double> number(std::optional<std::string_view> written) {
  if (!written) return std::nullopt;
  const std::string_view text = TrimBlanks(*written);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

void count(std::vector<LeftOut>& left_out, std::string_view element, std::size_t n = 1) {
  for (LeftOut& entry : left_out) {
    if (entry.element == element) {
      entry.count += n;
      return;
    }
  }
  left_out.push_back({std::string(element), n});
}

void append_paragraph(std::string& to, std::string_view text) {
  if (!to.empty()) to += '\n';
  to += text;
}

std::string quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

struct ShapeInDiagram {
  std::optional<Bounds> bounds, label;
  std::optional<bool> expanded;
};

struct EdgeInDiagram {
  std::vector<Waypoint> waypoints;
  std::optional<Bounds> label;
};

struct Participant {
  std::string id, name, process;
};

struct LaneReference {
  std::size_t lane;  // position in the process's lanes
  std::string node;
  FilePlace place;
};

// A process as read, before the pool to show is chosen and its references are checked.
struct ReadProcess {
  BpmnProcess process;
  std::unordered_set<std::string> hidden;  // ids of its elements the description leaves out
  std::vector<LaneReference> lane_references;
};

class BpmnFileReader {
 public:
  explicit BpmnFileReader(xml::XmlReader& reader) : r_(reader) {}

  BpmnReading run() {
    BpmnReading reading;
    try {
      read_root();
    } catch (const Stop&) {
      reading.error = r_.error().text();
      return reading;
    } catch (const NotBpmn& refusal) {
      reading.error = refusal.message;
      return reading;
    }
    if (processes_.empty()) {
      reading.error = "文件里没有流程（BPMN 的 process 元素），没有可以打开的内容";
      return reading;
    }
    reading.process = finish();
    return reading;
  }

 private:
  struct Stop {};  // the XML reader met an error: its message is the answer
  struct NotBpmn {
    std::string message;
  };

  // ---- walking the XML -----------------------------------------------------------------

  XmlToken next() {
    const XmlToken token = r_.next();
    if (token == XmlToken::Error) throw Stop{};
    return token;
  }
  // Calls `on_child` at each child element of the current one; it reads the child whole.
  template <typename OnChild>
  void each_child(OnChild on_child) {
    const std::size_t level = r_.depth();
    while (true) {
      const XmlToken token = next();
      if (token == XmlToken::StartElement) on_child();
      else if (token == XmlToken::EndElement && r_.depth() == level) return;
      else if (token == XmlToken::EndOfDocument) throw Stop{};
    }
  }
  void skip() {
    if (!r_.skip_element()) throw Stop{};
  }
  std::string text() {
    std::string out;
    if (!r_.read_element_text(out)) throw Stop{};
    return out;
  }
  std::string attribute(std::string_view name) const {
    return std::string(r_.attribute(name).value_or(std::string_view()));
  }
  bool in(std::string_view uri) const { return r_.namespace_uri() == uri; }
  bool is(std::string_view uri, std::string_view local) const {
    return r_.local_name() == local && r_.namespace_uri() == uri;
  }
  FilePlace place() const { return {r_.position().line, r_.position().column}; }
  std::string element() const { return "<" + std::string(r_.qualified_name()) + ">"; }

  void problem(const FilePlace& at, std::string message) {
    problems_.push_back({at, std::move(message)});
  }

  // Whether the element at hand may be kept under `id`: it has one, and no element before it
  // had the same. Else the problem is listed, and the caller skips the element.
  bool take_id(const std::string& id) {
    if (id.empty()) {
      problem(place(), element() + " 没有 id，不予读取");
      return false;
    }
    if (!ids_.insert(id).second) {
      problem(place(), "id " + quoted(id) + " 重复，这个 " + element() + " 不予读取");
      return false;
    }
    return true;
  }
  // Whether a flow or an association names both its ends; else the problem is listed.
  bool has_both_ends(const std::string& source, const std::string& target, const std::string& what) {
    if (!source.empty() && !target.empty()) return true;
    problem(place(), what + " 缺少起点或终点（sourceRef、targetRef），不予读取");
    return false;
  }
  // An element left out: its id is known (so that what refers to it is no problem) and hidden.
  void hide(ReadProcess& p) {
    std::string id = attribute("id");
    if (id.empty()) return;
    ids_.insert(id);
    p.hidden.insert(std::move(id));
  }

  // ---- the document --------------------------------------------------------------------

  void read_root() {
    while (next() != XmlToken::StartElement) {
    }
    if (!is(kModelNamespace, "definitions")) {
      std::string message = "不是 BPMN 2.0 文件：根元素是 " + element();
      if (r_.local_name() == "definitions")
        message += "，它的命名空间 " + quoted(r_.namespace_uri()) + " 不是 BPMN 2.0 的";
      throw NotBpmn{message};
    }
    each_child([&] {
      if (is(kModelNamespace, "process")) read_process();
      else if (is(kModelNamespace, "collaboration")) read_collaboration();
      else if (is(kDiagramNamespace, "BPMNDiagram")) read_diagram();
      else skip();  // messages, signals, item definitions: what the process refers to
    });
    while (next() != XmlToken::EndOfDocument) {
    }
  }

  void read_process() {
    ReadProcess& p = processes_.emplace_back();
    p.process.id = attribute("id");
    p.process.name = attribute("name");
    if (!take_id(p.process.id)) {
      processes_.pop_back();
      skip();
      return;
    }
    each_child([&] { read_process_child(p); });
  }

  void read_process_child(ReadProcess& p) {
    if (!in(kModelNamespace)) return skip();
    const std::string_view local = r_.local_name();
    if (const NodeKind* kind = kind_of_element(local)) return read_flow_node(p, *kind);
    if (local == "sequenceFlow") return read_sequence_flow(p);
    if (local == "textAnnotation") return read_annotation(p);
    if (local == "association") return read_association(p);
    if (local == "laneSet") return each_child([&] { read_lane(p, ""); });
    if (local == "documentation") return append_paragraph(p.process.documentation, text());
    if (!says_nothing_drawn(local)) count(p.process.left_out, local);
    hide(p);
    skip();
  }

  void read_flow_node(ReadProcess& p, NodeKind kind) {
    FlowNode node;
    node.kind = kind;
    node.place = place();
    node.id = attribute("id");
    node.name = attribute("name");
    node.default_flow = attribute("default");
    if (!take_id(node.id)) return skip();
    int definitions = 0;
    each_child([&] {
      const std::string_view local = r_.local_name();
      if (!in(kModelNamespace)) return skip();
      if (local == "documentation") return append_paragraph(node.documentation, text());
      if (local.size() > 15 && local.ends_with("EventDefinition")) {
        node.trigger = ++definitions == 1 ? std::string(local.substr(0, local.size() - 15)) : "multiple";
        return skip();
      }
      if (is_node_detail_left_out(local)) {
        count(p.process.left_out, local);
        return skip();
      }
      if (is_sub_process(kind)) return read_inner_element(p, node.inner, 1);
      skip();
    });
    p.process.nodes.push_back(std::move(node));
  }

  // An element inside a sub-process at `level`: flow nodes are listed, at every depth; every
  // id is known and hidden, so that the diagram's shapes of them are no problem.
  void read_inner_element(ReadProcess& p, std::vector<InnerElement>& inner, int level) {
    const NodeKind* kind = kind_of_element(r_.local_name());
    const std::string id = attribute("id");
    if (!kind || id.empty()) {
      hide(p);
      return skip();
    }
    if (!take_id(id)) return skip();
    p.hidden.insert(id);
    inner.push_back({*kind, id, attribute("name"), level});
    if (!is_sub_process(*kind)) return skip();
    each_child([&] {
      if (in(kModelNamespace)) read_inner_element(p, inner, level + 1);
      else skip();
    });
  }

  void read_sequence_flow(ReadProcess& p) {
    SequenceFlow flow;
    flow.place = place();
    flow.id = attribute("id");
    flow.name = attribute("name");
    flow.source = attribute("sourceRef");
    flow.target = attribute("targetRef");
    if (!take_id(flow.id) || !has_both_ends(flow.source, flow.target, "顺序流 " + quoted(flow.id)))
      return skip();
    each_child([&] {
      if (is(kModelNamespace, "conditionExpression")) flow.condition = TrimBlanks(text());
      else if (is(kModelNamespace, "documentation")) append_paragraph(flow.documentation, text());
      else skip();
    });
    p.process.flows.push_back(std::move(flow));
  }

  void read_annotation(ReadProcess& p) {
    Annotation annotation;
    annotation.place = place();
    annotation.id = attribute("id");
    if (!take_id(annotation.id)) return skip();
    each_child([&] {
      if (is(kModelNamespace, "text")) annotation.text = text();
      else if (is(kModelNamespace, "documentation")) append_paragraph(annotation.documentation, text());
      else skip();
    });
    p.process.annotations.push_back(std::move(annotation));
  }

  void read_association(ReadProcess& p) {
    Association association;
    association.place = place();
    association.id = attribute("id");
    association.source = attribute("sourceRef");
    association.target = attribute("targetRef");
    association.direction = attribute("associationDirection");
    if (!take_id(association.id) ||
        !has_both_ends(association.source, association.target, "关联 " + quoted(association.id)))
      return skip();
    p.process.associations.push_back(std::move(association));
    skip();
  }

  void read_lane(ReadProcess& p, const std::string& parent) {
    if (!is(kModelNamespace, "lane")) return skip();
    Lane lane{attribute("id"), attribute("name"), parent, {}, {}};
    if (!take_id(lane.id)) return skip();
    const std::size_t at = p.process.lanes.size();
    p.process.lanes.push_back(std::move(lane));
    each_child([&] {
      if (is(kModelNamespace, "flowNodeRef")) {
        const FilePlace where = place();
        p.lane_references.push_back({at, std::string(TrimBlanks(text())), where});
      } else if (is(kModelNamespace, "childLaneSet")) {
        const std::string id = p.process.lanes[at].id;
        each_child([&] { read_lane(p, id); });
      } else {
        skip();
      }
    });
  }

  void read_collaboration() {
    each_child([&] {
      if (!in(kModelNamespace)) return skip();
      const std::string_view local = r_.local_name();
      if (local == "participant") {
        Participant participant{attribute("id"), attribute("name"), attribute("processRef")};
        if (take_id(participant.id)) participants_.push_back(std::move(participant));
      } else if (!says_nothing_drawn(local) && local != "documentation") {
        count(collaboration_left_out_, local);
        if (const std::string id = attribute("id"); !id.empty()) ids_.insert(id);
      }
      skip();
    });
  }

  // ---- the diagram ---------------------------------------------------------------------

  void read_diagram() {
    each_child([&] {
      if (!is(kDiagramNamespace, "BPMNPlane")) return skip();
      each_child([&] {
        if (is(kDiagramNamespace, "BPMNShape")) read_shape();
        else if (is(kDiagramNamespace, "BPMNEdge")) read_edge();
        else skip();
      });
    });
  }

  // dc:Bounds at hand; null (and a problem listed) when its numbers are no numbers.
  std::optional<Bounds> bounds(const std::string& of) {
    const auto x = number(r_.attribute("x")), y = number(r_.attribute("y"));
    const auto width = number(r_.attribute("width")), height = number(r_.attribute("height"));
    if (!x || !y || !width || !height || *width < 0 || *height < 0) {
      problem(place(), quoted(of) + " 的图形位置或大小不是数字，不予读取");
      return std::nullopt;
    }
    return Bounds{*x, *y, *width, *height};
  }

  std::optional<Bounds> label(const std::string& of) {
    std::optional<Bounds> found;
    each_child([&] {
      if (is(kShapesNamespace, "Bounds") && !found) found = bounds(of);
      skip();
    });
    return found;
  }

  // The element a shape or an edge shows; "" (and a problem listed) when it names none.
  std::string shown_element() {
    std::string element = attribute("bpmnElement");
    if (element.empty()) problem(place(), this->element() + " 没有指明它画的是哪个元素（bpmnElement）");
    else shown_.push_back({element, place()});
    return element;
  }

  void read_shape() {
    const std::string element = shown_element();
    ShapeInDiagram shape;
    if (const auto expanded = r_.attribute("isExpanded")) shape.expanded = TrimBlanks(*expanded) == "true";
    each_child([&] {
      if (is(kShapesNamespace, "Bounds") && !shape.bounds) shape.bounds = bounds(element);
      else if (is(kDiagramNamespace, "BPMNLabel")) return void(shape.label = label(element));
      skip();
    });
    if (!element.empty()) shapes_.try_emplace(element, std::move(shape));
  }

  void read_edge() {
    const std::string element = shown_element();
    EdgeInDiagram edge;
    bool readable = true;
    each_child([&] {
      if (is(kLinesNamespace, "waypoint")) {
        const auto x = number(r_.attribute("x")), y = number(r_.attribute("y"));
        if (x && y) edge.waypoints.push_back({*x, *y});
        else if (readable) problem(place(), quoted(element) + " 的连线点不是数字，这条连线不予读取");
        readable = readable && x && y;
      } else if (is(kDiagramNamespace, "BPMNLabel")) {
        return void(edge.label = label(element));
      }
      skip();
    });
    if (!readable) edge.waypoints.clear();
    if (!element.empty()) edges_.try_emplace(element, std::move(edge));
  }

  // ---- the process shown ---------------------------------------------------------------

  // The first pool's process, or the first process when no collaboration names one.
  std::size_t chosen_process() const {
    for (const Participant& participant : participants_)
      for (std::size_t i = 0; i < processes_.size(); ++i)
        if (!participant.process.empty() && processes_[i].process.id == participant.process) return i;
    return 0;
  }

  const Participant* participant_of(const std::string& process) const {
    for (const Participant& participant : participants_)
      if (participant.process == process) return &participant;
    return nullptr;
  }

  void name_other_pools(BpmnProcess& shown) const {
    const auto name = [](const std::string& name, const std::string& id) { return name.empty() ? id : name; };
    for (const Participant& participant : participants_) {
      if (participant.process == shown.id) continue;
      std::string process_name;
      for (const ReadProcess& p : processes_)
        if (p.process.id == participant.process) process_name = p.process.name;
      shown.other_pools.push_back(name(participant.name, name(process_name, participant.id)));
    }
    for (const ReadProcess& p : processes_)
      if (p.process.id != shown.id && !participant_of(p.process.id))
        shown.other_pools.push_back(name(p.process.name, p.process.id));
  }

  void give_diagram(BpmnProcess& shown) {
    const auto shape = [&](const std::string& id) -> const ShapeInDiagram* {
      const auto it = shapes_.find(id);
      return it == shapes_.end() ? nullptr : &it->second;
    };
    for (FlowNode& node : shown.nodes) {
      if (const ShapeInDiagram* s = shape(node.id)) {
        node.bounds = s->bounds;
        node.label = s->label;
        node.expanded = s->expanded;
        shown.has_diagram = shown.has_diagram || s->bounds.has_value();
      }
    }
    for (Annotation& annotation : shown.annotations)
      if (const ShapeInDiagram* s = shape(annotation.id)) annotation.bounds = s->bounds;
    for (Lane& lane : shown.lanes)
      if (const ShapeInDiagram* s = shape(lane.id)) lane.bounds = s->bounds;
    for (SequenceFlow& flow : shown.flows) {
      if (auto it = edges_.find(flow.id); it != edges_.end()) {
        flow.waypoints = std::move(it->second.waypoints);
        flow.label = it->second.label;
      }
    }
    for (Association& association : shown.associations)
      if (auto it = edges_.find(association.id); it != edges_.end())
        association.waypoints = std::move(it->second.waypoints);
  }

  // Drops the flows, associations and lane entries that refer to nothing the process keeps:
  // to an element left out they are left out too, to no element at all they are problems.
  void check_references(ReadProcess& p) {
    BpmnProcess& shown = p.process;
    std::unordered_map<std::string_view, std::size_t> nodes;
    for (std::size_t i = 0; i < shown.nodes.size(); ++i) nodes.emplace(shown.nodes[i].id, i);
    std::unordered_set<std::string_view> annotations, flows;
    for (const Annotation& a : shown.annotations) annotations.insert(a.id);

    const auto missing = [&](const std::string& id, const char* what, const std::string& of,
                             const FilePlace& at, bool is_known) {
      if (is_known) return false;
      if (!p.hidden.count(id))
        problem(at, std::string(what) + " " + quoted(of) + " 指向的元素 " + quoted(id) + " 不存在，不予读取");
      return true;
    };
    std::vector<SequenceFlow> kept;
    std::size_t flows_left_out = 0;
    for (SequenceFlow& flow : shown.flows) {
      const bool source = nodes.count(flow.source), target = nodes.count(flow.target);
      const bool bad_source = missing(flow.source, "顺序流", flow.id, flow.place, source);
      const bool bad_target = missing(flow.target, "顺序流", flow.id, flow.place, target);
      if (bad_source || bad_target) {
        if ((source || p.hidden.count(flow.source)) && (target || p.hidden.count(flow.target))) ++flows_left_out;
        continue;
      }
      kept.push_back(std::move(flow));
    }
    shown.flows = std::move(kept);
    if (flows_left_out) count(shown.left_out, "sequenceFlow", flows_left_out);
    for (const SequenceFlow& flow : shown.flows) flows.insert(flow.id);

    std::vector<Association> kept_associations;
    std::size_t associations_left_out = 0;
    for (Association& a : shown.associations) {
      const auto known = [&](const std::string& id) { return nodes.count(id) || annotations.count(id); };
      const auto shown_elsewhere = [&](const std::string& id) { return p.hidden.count(id) || flows.count(id); };
      const bool source = known(a.source), target = known(a.target);
      if (source && target) {
        kept_associations.push_back(std::move(a));
        continue;
      }
      if ((source || shown_elsewhere(a.source)) && (target || shown_elsewhere(a.target))) {
        ++associations_left_out;
        continue;
      }
      const std::string& lost = source || shown_elsewhere(a.source) ? a.target : a.source;
      problem(a.place, "关联 " + quoted(a.id) + " 指向的元素 " + quoted(lost) + " 不存在，不予读取");
    }
    shown.associations = std::move(kept_associations);
    if (associations_left_out) count(shown.left_out, "association", associations_left_out);

    for (FlowNode& node : shown.nodes) {
      if (node.default_flow.empty()) continue;
      const auto it = std::find_if(shown.flows.begin(), shown.flows.end(),
                                   [&](const SequenceFlow& f) { return f.id == node.default_flow; });
      if (it == shown.flows.end() || it->source != node.id) {
        problem(node.place, quoted(node.id) + " 的默认流向 " + quoted(node.default_flow) +
                                " 不是它引出的顺序流，不予读取");
        node.default_flow.clear();
      }
    }

    // Lanes in file order, so that a lane inside another, read after it, has the last word.
    for (const LaneReference& ref : p.lane_references) {
      const auto it = nodes.find(ref.node);
      if (it == nodes.end()) {
        if (!p.hidden.count(ref.node))
          problem(ref.place, "泳道 " + quoted(shown.lanes[ref.lane].id) + " 列出的元素 " +
                                 quoted(ref.node) + " 不存在，不予读取");
        continue;
      }
      shown.lanes[ref.lane].nodes.push_back(ref.node);
      shown.nodes[it->second].lane = shown.lanes[ref.lane].id;
    }
  }

  void check_diagram_references() {
    for (const auto& [element, at] : shown_)
      if (!ids_.count(element))
        problem(at, "图形指向的元素 " + quoted(element) + " 不存在，不予读取");
  }

  BpmnProcess finish() {
    ReadProcess& chosen = processes_[chosen_process()];
    if (const Participant* pool = participant_of(chosen.process.id)) chosen.process.pool = pool->name;
    name_other_pools(chosen.process);
    give_diagram(chosen.process);
    check_references(chosen);
    check_diagram_references();
    for (const LeftOut& entry : collaboration_left_out_)
      count(chosen.process.left_out, entry.element, entry.count);
    std::stable_sort(problems_.begin(), problems_.end(), [](const Problem& a, const Problem& b) {
      return std::pair(a.place.line, a.place.column) < std::pair(b.place.line, b.place.column);
    });
    chosen.process.problems = std::move(problems_);
    return std::move(chosen.process);
  }

  xml::XmlReader& r_;
  std::vector<ReadProcess> processes_;
  std::vector<Participant> participants_;
  std::vector<LeftOut> collaboration_left_out_;
  std::unordered_map<std::string, ShapeInDiagram> shapes_;
  std::unordered_map<std::string, EdgeInDiagram> edges_;
  std::vector<std::pair<std::string, FilePlace>> shown_;  // what each shape and edge names
  std::unordered_set<std::string> ids_;
  std::vector<Problem> problems_;
};

}  // namespace

BpmnReading read_bpmn(xml::ByteSource& source, const xml::XmlLimits& limits) {
  xml::XmlReader reader(source, limits);
  return BpmnFileReader(reader).run();
}

BpmnReading read_bpmn_text(std::string_view text) {
  xml::TextSource source(text);
  return read_bpmn(source);
}

BpmnReading read_bpmn_file(const std::string& path) {
  xml::FileSource source(path);
  if (!source.opened()) {
    BpmnReading reading;
    reading.error = "无法读取 " + path + "（" + source.failure() + "）";
    reading.unopened = source.error_number();
    reading.system_text = source.failure();
    return reading;
  }
  return read_bpmn(source);
}

bool has_bpmn_root(xml::ByteSource& source) {
  xml::XmlReader reader(source);
  while (true) {
    const XmlToken token = reader.next();
    if (token == XmlToken::StartElement)
      return reader.local_name() == "definitions" && reader.namespace_uri() == kModelNamespace;
    if (token != XmlToken::Text) return false;
  }
}

}  // namespace flow::bpmn
