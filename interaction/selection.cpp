#include "interaction/selection.h"

#include <algorithm>

#include "core/object_kinds.h"

namespace flow {
namespace {

template <typename T>
bool holds(const std::vector<T>& items, const T& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

template <typename T>
bool put_item(std::vector<T>& items, const T& item, bool on) {
  const bool there = holds(items, item);
  if (on && !there) items.push_back(item);
  if (!on && there) std::erase(items, item);
  return on != there;
}

// The set's order and its membership kept together.
template <typename Id>
bool put_in_set(std::vector<Id>& order, std::unordered_set<Id>& members, Id id, bool on) {
  if (!id) return false;
  if (on) {
    if (!members.insert(id).second) return false;
    order.push_back(id);
    return true;
  }
  if (members.erase(id) == 0) return false;
  std::erase(order, id);
  return true;
}

template <typename Id>
void replace_set(std::vector<Id>& order, std::unordered_set<Id>& members, const std::vector<Id>& ids) {
  order.clear();
  members.clear();
  members.reserve(ids.size());
  for (Id id : ids)
    if (id && members.insert(id).second) order.push_back(id);
}

constexpr int kHandleSide = 12;

}  // namespace

bool Selection::put(NodeId node, bool on) { return put_in_set(nodes_, node_set_, node, on); }
bool Selection::put(EdgeId edge, bool on) { return put_in_set(edges_, edge_set_, edge, on); }

void Selection::select(const std::vector<NodeId>& nodes, const std::vector<EdgeId>& edges) {
  replace_set(nodes_, node_set_, nodes);
  replace_set(edges_, edge_set_, edges);
  objects_.clear();
  changed();
}

void Selection::add(NodeId node) {
  if (put(node, true)) changed();
}
void Selection::add(EdgeId edge) {
  if (put(edge, true)) changed();
}
void Selection::remove(NodeId node) {
  if (put(node, false)) changed();
}
void Selection::remove(EdgeId edge) {
  if (put(edge, false)) changed();
}

void Selection::highlight(const FlowModel& model, const std::string& name, bool on) {
  if (name.empty()) return;
  bool changes = false;
  if (const EdgeId edge = FlowModel::edge_of_segment(name)) {
    changes = put(edge, on);
  } else if (const NodeId node = model.node_named(name)) {
    changes = put(node, on);
  } else if (!kinds::is_connector_segment(name)) {
    changes = put_item(objects_, name, on);
  }
  if (changes) changed();
}

void Selection::clear_highlight() {
  if (nodes_.empty() && edges_.empty() && objects_.empty()) return;
  nodes_.clear();
  edges_.clear();
  node_set_.clear();
  edge_set_.clear();
  objects_.clear();
  changed();
}

Selection::Shown Selection::shown(const FlowModel& model) const {
  Shown shown;
  for (NodeId id : nodes_)
    if (const std::optional<Node> node = model.node(id); node && node->text)
      shown.texts.push_back(node->text);
  for (EdgeId edge : edges_)
    for (const engine::Object* segment : model.segments(edge)) shown.lines.push_back(segment);
  for (const std::string& name : objects_) {
    const engine::Object* object = model.canvas().Find(name);
    if (!object) continue;
    (object->type == engine::ObjectType::Line ? shown.lines : shown.texts).push_back(object);
  }
  return shown;
}

Selection::Shown Selection::shown_in(const FlowModel& model, const engine::Box& area) const {
  Shown shown;
  const engine::Canvas& canvas = model.canvas();
  canvas.ForEachObjectMeeting(area, engine::Canvas::StackOrder::BackToFront,
                              [&](const engine::Object& object) {
    const bool line = object.type == engine::ObjectType::Line;
    bool lit = false;
    if (line && kinds::is_connector_segment(object.name)) {
      lit = contains(FlowModel::edge_of_segment(object.name));
    } else if (!line && (kinds::is_caption(object.name) || kinds::is_text_block(object.name))) {
      lit = contains(model.node_named(object.name));
    }
    if (!lit && !objects_.empty()) lit = holds(objects_, object.name.str());
    if (lit) (line ? shown.lines : shown.texts).push_back(&object);
    return true;
  });
  return shown;
}

void Selection::frame(const engine::Box& box) {
  if (frame_ == box) return;
  frame_ = box;
  changed();
}

void Selection::frame_others(std::vector<engine::Box> boxes) {
  if (boxes == other_frames_) return;
  other_frames_ = std::move(boxes);
  changed();
}

void Selection::unframe() {
  if (!frame_ && other_frames_.empty()) return;
  frame_.reset();
  other_frames_.clear();
  changed();
}

int Selection::subscribe(std::function<void()> listener) {
  listeners_.emplace_back(next_listener_, std::move(listener));
  return next_listener_++;
}

void Selection::unsubscribe(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Selection::changed() {
  for (const auto& [id, listener] : listeners_) listener();
}

std::vector<engine::Box> handle_boxes(const engine::Box& framed) {
  const std::int64_t width = framed.right - framed.left, height = framed.bottom - framed.top;
  const auto square = [](std::int64_t x, std::int64_t y) {
    return engine::Box{x, y, x + kHandleSide, y + kHandleSide};
  };
  const std::int64_t x = framed.left, y = framed.top;
  return {square(x - 20, y - 20), square(x + width + 10, y - 20), square(x - 20, y + height + 10),
          square(x + width + 10, y + height + 10)};
}

int handle_at(const engine::Box& framed, std::int64_t x, std::int64_t y) {
  const std::vector<engine::Box> boxes = handle_boxes(framed);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i].Contains(x, y)) return static_cast<int>(i);
  return -1;
}

}  // namespace flow
