#include "connectors/object_names.h"

namespace flow::connector_names {
namespace {

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool has_shape_prefix(const std::string& name) {
  return starts_with(name, "oval_") || starts_with(name, "rr_") || starts_with(name, "r_") ||
         starts_with(name, "p_");
}

bool is_caption(const std::string& name) {
  constexpr std::size_t kSuffix = 5;  // "_text"
  return has_shape_prefix(name) && name.size() >= kSuffix &&
         name.compare(name.size() - kSuffix, kSuffix, "_text") == 0;
}

std::string shape_of_caption(const std::string& caption) {
  return caption.substr(0, caption.size() - 5);
}

}  // namespace flow::connector_names
