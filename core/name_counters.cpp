// Rebuilding the name counters after a drawing was opened.
//
// Each counter becomes the highest number in use among the names of its kind, so the next new
// block or connector never takes a name that is already on the canvas (a count would, as soon
// as the numbers have gaps). Names that do not have the expected form are passed over.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "core/name_counters.h"
#include "core/object_kinds.h"
#include "core/objects_by_type.h"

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

void NameCounters::recount(const engine::Canvas& canvas) {
  const ObjectsByType objects = list_objects_by_type(canvas);
  for (const Kind& kind : kinds_table()) {
    const std::vector<std::string_view>& names = objects.of(std::string(kind.type_name));
    of(kind.kind) = highestNumber(names, static_cast<int>(names.size()), kind.prefix);
  }
  const std::vector<std::string_view>& lines = objects.of("line");
  connectors_ = highestNumber(lines, static_cast<int>(lines.size()), kinds::kConnectorPrefix, "abhij");
}

}  // namespace flow
