// The designer's two ways into the canvas: sending an edit and listing objects.
#include "app/designer.h"

namespace flow {

bool w_flow_design::wf_modifydw(const std::string& request) { return edits_.send(request); }

void w_flow_design::wf_set_modified(bool modified) { document_.set_modified(modified); }

int w_flow_design::wf_dw_get_objects(engine::Canvas& dw_arg, std::vector<std::string>& obj_list,
                                     const std::string& obj_type, const std::string& band) {
  const std::string names = dw_arg.Describe("canvas.objects");
  int count = 0;
  // The names are cut off at each tab by moving along the text: cutting the front off the
  // text itself for every name would copy the rest each time, quadratic in the object count.
  for (std::size_t from = 0; from < names.size();) {
    std::size_t tab = names.find('\t', from);
    if (tab == std::string::npos) tab = names.size();
    const std::string name = names.substr(from, tab - from);
    from = tab + 1;
    // An empty canvas answers no names at all; an empty name is never an object.
    if (name.empty()) continue;
    const bool typeMatches = obj_type == "*" || dw_arg.Describe(name + ".type") == obj_type;
    if (!typeMatches) continue;
    const bool bandMatches = band == "*" || dw_arg.Describe(name + ".band") == band;
    if (!bandMatches) continue;
    if (static_cast<int>(obj_list.size()) <= count) obj_list.resize(count + 1);
    obj_list[count++] = name;
  }
  return count;
}

int w_flow_design::wf_recountobject() {
  counters_.recount(dw_drawing_);
  return 1;
}

void w_flow_design::point(std::string_view cursor) {
  wf_modifydw("Canvas.Pointer='" + std::string(cursor) + "'");
}

}  // namespace flow
