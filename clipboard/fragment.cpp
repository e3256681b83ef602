#include "clipboard/fragment.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "core/object_kinds.h"
#include "engine/object_copy.h"
#include "engine/properties.h"

namespace flow {
namespace {

// A picture's file as a path from the root: the drawing may name it from the current folder
// ("./img/a.png", or ".\img\a.png" as drawings made on another system do).
std::string whole_path(const std::string& file, const std::string& directory) {
  if (file.empty() || file.front() == '/' || directory.empty()) return file;
  std::string_view rest = file;
  if (rest.size() > 2 && rest[0] == '.' && (rest[1] == '/' || rest[1] == '\\')) rest.remove_prefix(2);
  std::string whole = directory;
  if (whole.back() != '/') whole += '/';
  whole += rest;
  return whole;
}

}  // namespace

engine::Box Fragment::extent() const {
  engine::Box extent;
  bool any = false;
  for (const engine::Object& object : objects) {
    if (kinds::is_connector_segment(object.name) || kinds::is_caption(object.name)) continue;
    const engine::Box box = engine::FootprintOf(object);
    if (any) {
      extent.Unite(box);
    } else {
      extent = box;
      any = true;
    }
  }
  return extent;
}

Fragment::Fragment() : stores(std::make_shared<engine::ValueStores>()) {}

void Fragment::keep(const std::vector<const engine::Object*>& taken) {
  engine::ObjectCopier copier(*stores);
  objects.reserve(objects.size() + taken.size());
  for (const engine::Object* object : taken) objects.push_back(copier.Copy(*object));
}

void Fragment::rename(engine::Object& object, std::string_view name) const { object.name = stores->texts.Own(name); }

void Fragment::set_text(engine::Object& object, engine::PropId id, std::string_view value) const {
  engine::SetTextOf(object, id, value, *stores);
}

Fragment copy_fragment(const FlowModel& model, const std::vector<NodeId>& nodes,
                       const std::string& directory) {
  Fragment fragment;
  std::unordered_set<NodeId> copied;
  std::vector<NodeId> order;
  std::vector<const engine::Object*> objects;
  for (NodeId id : nodes) {
    const std::optional<Node> node = model.node(id);
    if (!node || !copied.insert(id).second) continue;
    order.push_back(id);
    fragment.blocks.emplace_back(node->name);
    objects.push_back(node->shape);
    if (node->text && node->text != node->shape) objects.push_back(node->text);
  }
  std::set<int> numbers;
  for (NodeId id : order) {
    for (EdgeId edge : model.edges_of(id)) {
      if (numbers.count(edge.value)) continue;
      const std::optional<Edge> found = model.edge(edge);
      if (!found || !copied.count(found->from) || !copied.count(found->to)) continue;
      numbers.insert(edge.value);
      for (const engine::Object* segment : model.segments(edge)) objects.push_back(segment);
    }
  }
  fragment.connectors.assign(numbers.begin(), numbers.end());
  // Pasted in the order they were stacked, they stack again as they did.
  std::sort(objects.begin(), objects.end(), [](const engine::Object* a, const engine::Object* b) {
    return a->stack_key < b->stack_key;
  });
  fragment.keep(objects);
  for (engine::Object& copy : fragment.objects)
    if (copy.type == engine::ObjectType::Bitmap)
      fragment.set_text(copy, engine::PropId::Filename, whole_path(copy.filename, directory));
  return fragment;
}

}  // namespace flow
