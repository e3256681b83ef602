#include "render/colors.h"

#include <array>

#include "engine/object.h"

namespace flow::ui {
namespace {

constexpr std::int64_t kFirstSpecialCode = 16777216;

struct SpecialColor {
  std::int64_t code;
  QColor color;
};

// The special codes drawings use. Values are chosen so that black captions stay legible on
// every fill the designer gives its blocks.
const std::array<SpecialColor, 7>& specialColors() {
  static const std::array<SpecialColor, 7> table = {{
      {engine::kTransparent, QColor(0, 0, 0, 0)},
      {33554432, QColor(0, 0, 0)},           // window text
      {67108864, QColor(212, 208, 200)},     // button face (dialog colour)
      {80269524, QColor(212, 208, 200)},     // button face with its RGB in the low bits
      {134217729, QColor(225, 236, 250)},    // light block fill behind black captions
      {536870912, QColor(255, 255, 255)},    // application workspace
      {1073741824, QColor(255, 255, 255)},   // window background
  }};
  return table;
}

}  // namespace

QColor fromRgbNumber(std::int64_t number) {
  const auto bits = static_cast<std::uint32_t>(number) & 0xFFFFFFu;
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

QColor resolveColor(std::int64_t code) {
  if (code < kFirstSpecialCode) return fromRgbNumber(code);
  for (const auto& special : specialColors())
    if (special.code == code) return special.color;
  return fromRgbNumber(code);  // unknown special code: its low 24 bits
}

bool isTransparentColor(std::int64_t code) { return resolveColor(code).alpha() == 0; }

}  // namespace flow::ui
