#include "core/objects_by_type.h"

namespace flow {

const std::vector<std::string_view>& ObjectsByType::of(const std::string& type) const {
  static const std::vector<std::string_view> none;
  auto it = lists.find(type);
  return it == lists.end() ? none : it->second;
}

ObjectsByType list_objects_by_type(const engine::Canvas& canvas) {
  // Names and types read in one pass over the engine's objects, in the order of the listing:
  // the same lists as the listing and a type request per object give (an object's name is
  // letters, digits and '_', so each one answers its own type), without a name lookup each.
  ObjectsByType objects;
  std::unordered_map<int, std::vector<std::string_view>*> byType;
  canvas.ForEachCreated([&](const engine::Object& object) {
    std::vector<std::string_view>*& list = byType[static_cast<int>(object.type)];
    if (!list) list = &objects.lists[engine::TypeName(object.type)];
    list->push_back(object.name.view());
    return true;
  });
  return objects;
}

}  // namespace flow
