#include "engine/file_format.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view kHeaderStem = "FLOWDESIGN PSR ";
// A version is a plain number: no sign, no leading zero, not absurdly long.
constexpr std::size_t kMostVersionDigits = 6;

}  // namespace

bool DiffersFromDefault(const Object& object, PropId id) {
  // Every later property is a text that starts empty, so no default object needs building.
  switch (id) {
    case PropId::Label: return !object.look().label.empty();
    default: return !TextOf(object, id).empty();
  }
}

int FileFormatNeededBy(const Object& object) {
  int version = FileFormatOf(object.type);
  for (PropId id : kLaterProps)
    if (DiffersFromDefault(object, id)) version = std::max(version, FileFormatOf(id));
  return version;
}

std::string PsrHeader(int version) { return std::string(kHeaderStem) + std::to_string(version); }

int PsrHeaderVersion(std::string_view line) {
  if (line.substr(0, kHeaderStem.size()) != kHeaderStem) return 0;
  const std::string_view digits = line.substr(kHeaderStem.size());
  if (digits.empty() || digits.size() > kMostVersionDigits || digits[0] == '0') return 0;
  int version = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    version = version * 10 + (c - '0');
  }
  return version;
}

}  // namespace engine
