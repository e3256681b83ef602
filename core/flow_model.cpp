#include "core/flow_model.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "core/connector_label.h"
#include "core/connector_tag.h"
#include "core/object_kinds.h"

namespace flow {
namespace {

// The name of the block a block's or caption's name belongs to; "" for any other name. The
// model hears of every change of every object: one look at the kinds' prefixes decides.
std::string_view block_name_of(std::string_view name) {
  const Kind* kind = kind_of_name(name);
  if (!kind) return {};
  const std::string_view suffix = kinds::kCaptionSuffix;
  const bool caption = kind->caption == CaptionRule::OverShape && name.size() >= suffix.size() &&
                       name.substr(name.size() - suffix.size()) == suffix;
  return caption ? name.substr(0, name.size() - suffix.size()) : name;
}

}  // namespace

struct FlowModel::Index {
  // Nodes: one id per block name ever met; slot 0 is no node.
  std::vector<std::string> names{std::string()};
  std::unordered_map<std::string, std::uint32_t> ids;
  // Where each node is in `moved`, plus one (0: not there).
  std::vector<std::size_t> moved_at{0};
  std::vector<MovedNode> moved;

  // Edges: the ends of each connector's first segment, and the connectors by the names they
  // end at. Read again from the whole canvas, when next asked, after the canvas was replaced.
  struct Ends {
    std::string start, end;
    int style = 0;
  };
  bool edges_stale = true;
  std::unordered_map<int, Ends> ends;
  std::unordered_map<std::string, std::set<int>> at;

  NodeId intern(std::string_view block) {
    const auto found = ids.find(std::string(block));
    if (found != ids.end()) return NodeId{found->second};
    const auto id = static_cast<std::uint32_t>(names.size());
    names.emplace_back(block);
    moved_at.push_back(0);
    ids.emplace(std::string(block), id);
    return NodeId{id};
  }

  void note_moved(NodeId id, bool caption) {
    std::size_t& at = moved_at[id.value];
    if (at == 0) {
      moved.push_back({id, false, false});
      at = moved.size();
    }
    (caption ? moved[at - 1].caption : moved[at - 1].shape) = true;
  }

  void read_edge(const engine::Object& segment, int number) {
    forget_edge(number);
    const line_tag tag = parse_line_tag_text(segment.tag);
    at[tag.is_start_object].insert(number);
    at[tag.is_end_object].insert(number);
    ends[number] = {tag.is_start_object, tag.is_end_object, tag.line_style};
  }

  void forget_edge(int number) {
    const auto found = ends.find(number);
    if (found == ends.end()) return;
    for (const std::string* object : {&found->second.start, &found->second.end}) {
      const auto numbers = at.find(*object);
      if (numbers == at.end()) continue;
      numbers->second.erase(number);
      if (numbers->second.empty()) at.erase(numbers);
    }
    ends.erase(found);
  }

  void read_all_edges(const engine::Canvas& canvas) {
    if (!edges_stale) return;
    edges_stale = false;
    canvas.ForEachCreated([this](const engine::Object& object) {
      if (const int number = first_segment_number(object.name)) read_edge(object, number);
      return true;
    });
  }

  std::vector<int> numbers_naming(const std::vector<std::string_view>& names) const {
    std::vector<int> numbers;
    for (std::string_view name : names) {
      const auto found = at.find(std::string(name));
      if (found != at.end()) numbers.insert(numbers.end(), found->second.begin(), found->second.end());
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
  }
};

FlowModel::FlowModel(engine::Canvas& canvas) : canvas_(canvas), index_(std::make_unique<Index>()) {
  subscription_ = canvas_.SubscribeChanges([this](const engine::Change& c) { on_change(c); });
}

FlowModel::~FlowModel() { canvas_.Unsubscribe(subscription_); }

namespace {

DrawnObject drawn(const engine::Canvas& canvas, const engine::Object& object) {
  return {object.name, object.type, object.text, object.tag, object.filename,
          canvas.IsPainted(object), object.x1, object.y1, object.x2, object.y2,
          object.x, object.y, object.width, object.height, object.look().label};
}

}  // namespace

void FlowModel::for_each_object(engine::FunctionRef<bool(const DrawnObject&)> visit) const {
  canvas_.ForEachCreated([&](const engine::Object& object) { return visit(drawn(canvas_, object)); });
}

bool FlowModel::find_object(std::string_view name, DrawnObject& found) const {
  const engine::Object* object = canvas_.Find(name);
  if (object) found = drawn(canvas_, *object);
  return object != nullptr;
}

std::string FlowModel::describe(std::string_view requests) const { return canvas_.Describe(requests); }

std::size_t FlowModel::object_count() const { return canvas_.ObjectCount(); }

void FlowModel::on_change(const engine::Change& change) {
  using Kind = engine::Change::Kind;
  Index& index = *index_;
  if (change.kind == Kind::Replaced) {
    index.edges_stale = true;
    index.ends.clear();
    index.at.clear();
    forget_moved();
    return;
  }
  if (!change.object) return;
  const std::string& name = change.object->name;
  if (change.kind == Kind::Changed && (change.aspects & engine::kChangePlace)) {
    if (const std::string_view block = block_name_of(name); !block.empty())
      index.note_moved(index.intern(block), block.size() != name.size());
  }
  // Only a first segment's creation, destruction or tag tells of a connector's ends.
  const bool ends_may_change = change.kind == Kind::Created || change.kind == Kind::Destroying ||
                               (change.kind == Kind::Changed && (change.aspects & engine::kChangeTag));
  if (index.edges_stale || !ends_may_change) return;
  const int number = first_segment_number(name);
  if (number == 0) return;
  switch (change.kind) {
    case Kind::Created: index.read_edge(*change.object, number); break;
    case Kind::Destroying: index.forget_edge(number); break;
    case Kind::Changed:
      if (change.aspects & engine::kChangeTag) index.read_edge(*change.object, number);
      break;
    default: break;
  }
}

// ---- Nodes ------------------------------------------------------------------------------------

NodeId FlowModel::node_named(std::string_view name) const {
  const std::string_view block = block_name_of(name);
  return block.empty() ? NodeId{} : index_->intern(block);
}

const std::string& FlowModel::name_of(NodeId id) const {
  return id.value < index_->names.size() ? index_->names[id.value] : index_->names[0];
}

std::optional<Node> FlowModel::node(NodeId id) const {
  const std::string& name = name_of(id);
  if (name.empty()) return std::nullopt;
  const engine::Object* shape = canvas_.Find(name);
  if (!shape) return std::nullopt;
  Node node;
  node.id = id;
  node.kind = kind_of_name(name);
  node.name = name;
  node.shape = shape;
  node.text = node.kind->caption == CaptionRule::OwnText ? shape : canvas_.Find(kinds::caption_of(name));
  return node;
}

std::vector<NodeId> FlowModel::nodes() const {
  std::vector<NodeId> found;
  canvas_.ForEachCreated([&](const engine::Object& object) {
    if (kinds::is_shape(object.name) || kinds::is_text_block(object.name))
      found.push_back(index_->intern(object.name));
    return true;
  });
  return found;
}

// ---- Edges ------------------------------------------------------------------------------------

EdgeId FlowModel::edge_of_segment(std::string_view segment) {
  if (!kinds::is_connector_segment(segment)) return {};
  return EdgeId{first_segment_number(kinds::connector_of_segment(segment))};
}

std::optional<Edge> FlowModel::edge(EdgeId id) const {
  index_->read_all_edges(canvas_);
  const auto found = index_->ends.find(id.value);
  if (!id || found == index_->ends.end()) return std::nullopt;
  Edge edge;
  edge.id = id;
  edge.start = found->second.start;
  edge.end = found->second.end;
  edge.style = found->second.style;
  if (const engine::Object* first = canvas_.Find(segment_name(id.value, 0))) edge.label = first->look().label;
  if (node(node_named(edge.start))) edge.from = node_named(edge.start);
  if (node(node_named(edge.end))) edge.to = node_named(edge.end);
  return edge;
}

std::vector<EdgeId> FlowModel::edges() const {
  index_->read_all_edges(canvas_);
  std::vector<EdgeId> found;
  found.reserve(index_->ends.size());
  for (const auto& [number, ends] : index_->ends) found.push_back(EdgeId{number});
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<EdgeId> FlowModel::edges_naming(const std::vector<std::string>& names) const {
  index_->read_all_edges(canvas_);
  const std::vector<int> numbers = index_->numbers_naming({names.begin(), names.end()});
  std::vector<EdgeId> found;
  for (int number : numbers) found.push_back(EdgeId{number});
  return found;
}

std::vector<EdgeId> FlowModel::edges_of(NodeId id) const {
  const std::string& name = name_of(id);
  if (name.empty()) return {};
  return edges_naming({name, kinds::caption_of(name)});
}

std::vector<EdgeId> FlowModel::edges_out_of(NodeId id) const {
  std::vector<EdgeId> found;
  for (EdgeId edge : edges_of(id))
    if (node_named(index_->ends.at(edge.value).start) == id) found.push_back(edge);
  return found;
}

std::vector<EdgeId> FlowModel::edges_into(NodeId id) const {
  std::vector<EdgeId> found;
  for (EdgeId edge : edges_of(id))
    if (node_named(index_->ends.at(edge.value).end) == id) found.push_back(edge);
  return found;
}

std::vector<const engine::Object*> FlowModel::segments(EdgeId id) const {
  std::vector<const engine::Object*> found;
  const std::optional<Edge> known = edge(id);
  if (!known) return found;
  for (int code : segment_codes(known->style))
    if (const engine::Object* segment = canvas_.Find(segment_name(id.value, code)))
      found.push_back(segment);
  return found;
}

// ---- At a point -------------------------------------------------------------------------------

NodeId FlowModel::node_at(int x, int y) const {
  const NodeId id = node_named(canvas_.ObjectAt(x, y));
  return node(id) ? id : NodeId{};
}

EdgeId FlowModel::edge_at(int x, int y, int tolerance) const {
  const EdgeId id = edge_of_segment(canvas_.ObjectAt(x, y, tolerance));
  return edge(id) ? id : EdgeId{};
}

EdgeId FlowModel::label_at(int x, int y) const {
  // A label sits at the middle of one of its legs: the legs near the point lead to it.
  const engine::Box around = engine::Box{x, y, x, y}.Widened(kLabelReachUnits);
  EdgeId found;
  canvas_.ForEachObjectMeeting(around, engine::Canvas::StackOrder::FrontToBack, [&](const engine::Object& leg) {
    if (leg.type != engine::ObjectType::Line || !canvas_.IsPainted(leg)) return true;
    const engine::Object* first = canvas_.Find(segment_name(connector_number(leg.name), 0));
    if (!first || first->look().label.empty()) return true;
    const std::optional<LabelPlace> place = label_place(canvas_, *first);
    if (!place || place->leg != &leg || !place->ground.Contains(x, y)) return true;
    found = edge_of_segment(first->name);
    return false;
  });
  return found;
}

// ---- Moves ------------------------------------------------------------------------------------

std::vector<MovedNode> FlowModel::take_moved() {
  std::vector<MovedNode> moved = std::move(index_->moved);
  index_->moved.clear();
  for (const MovedNode& node : moved) index_->moved_at[node.id.value] = 0;
  return moved;
}

const std::vector<MovedNode>& FlowModel::moved() const { return index_->moved; }

void FlowModel::forget_moved() { take_moved(); }

}  // namespace flow
