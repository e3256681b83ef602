// Rebuilding the name counters after a drawing was opened.
//
// Each counter becomes the highest number in use among the names of its kind, so the next new
// block or connector never takes a name that is already on the canvas (a count would, as soon
// as the numbers have gaps). Names that do not have the expected form are passed over.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "app/designer.h"
#include "canvas/objects_by_type.h"

namespace flow {
namespace {

// The number in "<prefix><digits>[<suffix letter>]", or nothing when the name has another form.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix,
                               std::string_view allowedSuffixes) {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view rest = name.substr(prefix.size());
  if (!rest.empty() && allowedSuffixes.find(rest.back()) != std::string_view::npos)
    rest.remove_suffix(1);
  if (rest.empty() || rest.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : rest) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

int highestNumber(const std::vector<std::string_view>& names, int count, std::string_view prefix,
                  std::string_view suffixes = {}) {
  int highest = 0;
  for (int i = 0; i < count; ++i)
    if (auto n = numberAfter(names[i], prefix, suffixes)) highest = std::max(highest, *n);
  return highest;
}

}  // namespace

int w_flow_design::wf_recountobject() {
  struct Kind {
    const char* type;
    const char* prefix;
    const char* suffixes;  // segment letters a connector name may end in
    int& counter;
  };
  const Kind kinds[] = {
      {"ellipse", "oval_", "", ii_oval_cnt},       {"roundrectangle", "rr_", "", ii_rr_cnt},
      {"rectangle", "r_", "", ii_r_cnt},           {"bitmap", "p_", "", ii_p_cnt},
      {"text", "text_", "", ii_text_cnt},          {"line", "line_", "abhij", ii_line_cnt},
  };
  const ObjectsByType objects = list_objects_by_type(*this);
  for (const Kind& kind : kinds) {
    const std::vector<std::string_view>& names = objects.of(kind.type);
    kind.counter =
        highestNumber(names, static_cast<int>(names.size()), kind.prefix, kind.suffixes);
  }
  return 1;
}

}  // namespace flow
