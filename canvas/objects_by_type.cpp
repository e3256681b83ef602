#include "canvas/objects_by_type.h"

namespace flow {

const std::vector<std::string>& ObjectsByType::of(const std::string& type) const {
  static const std::vector<std::string> none;
  auto it = lists.find(type);
  return it == lists.end() ? none : it->second;
}

ObjectsByType list_objects_by_type(w_flow_design& window) {
  std::vector<std::string> names;
  const int count = window.wf_dw_get_objects(window.dw_drawing, names, "*", "*");
  ObjectsByType objects;
  for (int i = 0; i < count; ++i)
    objects.lists[window.dw_drawing.Describe(names[i] + ".type")].push_back(names[i]);
  return objects;
}

}  // namespace flow
