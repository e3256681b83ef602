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
bool put(std::vector<T>& items, const T& item, bool on) {
  const bool there = holds(items, item);
  if (on && !there) items.push_back(item);
  if (!on && there) std::erase(items, item);
  return on != there;
}

constexpr int kHandleSide = 12;

}  // namespace

void Selection::highlight(const FlowModel& model, const std::string& name, bool on) {
  if (name.empty()) return;
  bool changes = false;
  if (const EdgeId edge = FlowModel::edge_of_segment(name)) {
    changes = put(edges_, edge, on);
  } else if (const NodeId node = model.node_named(name)) {
    changes = put(nodes_, node, on);
  } else if (!kinds::is_connector_segment(name)) {
    changes = put(objects_, name, on);
  }
  if (changes) changed();
}

void Selection::clear_highlight() {
  if (nodes_.empty() && edges_.empty() && objects_.empty()) return;
  nodes_.clear();
  edges_.clear();
  objects_.clear();
  changed();
}

bool Selection::highlighted(NodeId node) const { return holds(nodes_, node); }
bool Selection::highlighted(EdgeId edge) const { return holds(edges_, edge); }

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

void Selection::frame(const engine::Box& box) {
  if (frame_ == box) return;
  frame_ = box;
  changed();
}

void Selection::unframe() {
  if (!frame_) return;
  frame_.reset();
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
