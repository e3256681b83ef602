#pragma once
// The canvas's objects grouped by type, for the callers that want the lists of several types
// at once (the naming counters, the flow-data extraction).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/canvas.h"

namespace flow {

// What one wf_dw_get_objects call per type answers (band "*"), each list in canvas order,
// read in one pass over the canvas's objects instead of a listing and a type request per
// object for every type. The names are the canvas's own: valid until the canvas changes.
struct ObjectsByType {
  std::unordered_map<std::string, std::vector<std::string_view>> lists;
  const std::vector<std::string_view>& of(const std::string& type) const;
};

ObjectsByType list_objects_by_type(const engine::Canvas& canvas);

}  // namespace flow
