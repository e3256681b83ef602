#include "engine/style_store.h"

#include <cstring>

namespace engine {
namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t value) {
  h ^= value + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

std::uint64_t StyleStore::Hash(const Style& look) {
  std::uint64_t h = 0;
  h = Mix(h, look.band | look.visible << 8 | look.moveable << 9 | look.resizeable << 10 |
                 look.height_autosize << 11 | look.font_italic << 12 |
                 look.font_strikethrough << 13 | look.font_underline << 14);
  for (int value : {look.border, look.alignment, look.pen_style, look.pen_width, look.brush_hatch,
                    look.background_mode, look.font_height, look.font_weight, look.font_family,
                    look.font_pitch, look.font_charset, look.ellipse_width, look.ellipse_height})
    h = Mix(h, static_cast<std::uint32_t>(value));
  for (std::int64_t value : {look.color, look.pen_color, look.brush_color, look.background_color})
    h = Mix(h, static_cast<std::uint64_t>(value));
  for (char c : look.font_face.view()) h = Mix(h, static_cast<unsigned char>(c));
  for (char c : look.label.view()) h = Mix(h, static_cast<unsigned char>(c));
  h ^= h >> 31;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 29;
  return h;
}

const Style* StyleStore::Intern(const Style& look) {
  if ((tableUsed_ + 1) * 4 > table_.size() * 3) GrowTable();
  const std::size_t mask = table_.size() - 1;
  for (std::size_t i = Hash(look) & mask;; i = (i + 1) & mask) {
    const Style* slot = table_[i];
    if (!slot) {
      if (used_ == kLooksPerBlock) {
        blocks_.push_back(std::make_unique<Style[]>(kLooksPerBlock));
        used_ = 0;
      }
      Style* kept = &blocks_.back()[used_++];
      *kept = look;
      table_[i] = kept;
      ++tableUsed_;
      return kept;
    }
    if (*slot == look) return slot;
  }
}

void StyleStore::GrowTable() {
  std::vector<const Style*> old = std::move(table_);
  table_.assign(old.empty() ? 16 : old.size() * 2, nullptr);
  const std::size_t mask = table_.size() - 1;
  for (const Style* look : old) {
    if (!look) continue;
    std::size_t i = Hash(*look) & mask;
    while (table_[i]) i = (i + 1) & mask;
    table_[i] = look;
  }
}

std::size_t StyleStore::Bytes() const {
  return blocks_.size() * kLooksPerBlock * sizeof(Style) + table_.capacity() * sizeof(const Style*);
}

}  // namespace engine
