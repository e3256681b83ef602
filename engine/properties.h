#pragma once
// The property words of the command grammar and how each maps onto an Object field.
// Reading and writing go through one table so that create, assignment, describe and the
// drawing file all agree on names, value forms and validation.

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object.h"

namespace engine {

// For the few small functions on the per-attribute path of reading commands. A call and
// return measured about 6 ns on the machines the benchmarks run on (more than the work of
// most of these functions), and the compiler does not inline them on its own at -O2.
#define ENGINE_HOT_INLINE [[gnu::always_inline]] inline

enum class PropId {
  X, Y, Width, Height, X1, Y1, X2, Y2,
  Name, Tag, Text, Type, Band,
  Visible, Moveable, Resizeable,
  Color, Border, Alignment, HeightAutosize,
  PenStyle, PenWidth, PenColor,
  BrushHatch, BrushColor,
  BackgroundMode, BackgroundColor,
  FontFace, FontHeight, FontWeight, FontFamily, FontPitch, FontCharset,
  FontItalic, FontStrikethrough, FontUnderline,
  Filename, EllipseHeight, EllipseWidth,
  Count
};

// The property's grammar word, lower-case ("pen.color").
const char* PropName(PropId id);

// FindProp runs for every attribute of every command and file line, so it lives here to be
// inlined; the details below serve it only.
namespace prop_detail {

inline constexpr std::array<std::string_view, static_cast<std::size_t>(PropId::Count)> kPropNames = {
    "x", "y", "width", "height", "x1", "y1", "x2", "y2",
    "name", "tag", "text", "type", "band",
    "visible", "moveable", "resizeable",
    "color", "border", "alignment", "height.autosize",
    "pen.style", "pen.width", "pen.color",
    "brush.hatch", "brush.color",
    "background.mode", "background.color",
    "font.face", "font.height", "font.weight", "font.family", "font.pitch", "font.charset",
    "font.italic", "font.strikethrough", "font.underline",
    "filename", "ellipseheight", "ellipsewidth"};

// Unaligned loads of word bytes.
inline std::uint64_t Load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline std::uint32_t Load4(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
// Property lookup runs for every attribute of every command and file line, so it is a
// perfect hash: the length and three folded characters pick the only candidate slot, and
// one comparison decides. The constants were searched once for the word list; the table is
// built at compile time, which fails should a new word collide.
inline constexpr std::size_t kPropSlots = 128;

constexpr std::size_t PropHash(std::string_view word) {
  std::size_t n = word.size();
  auto fold = [](char c) { return static_cast<std::size_t>(static_cast<unsigned char>(c) | 0x20); };
  return (n + 5 * fold(word[0]) + 33 * fold(word[n - 1]) + fold(word[n / 2])) & (kPropSlots - 1);
}

using PropSlots = std::array<signed char, kPropSlots>;  // index into kPropNames, or -1
constexpr PropSlots BuildPropSlots() {
  PropSlots slots{};
  slots.fill(-1);
  for (std::size_t i = 0; i < kPropNames.size(); ++i) {
    std::size_t slot = PropHash(kPropNames[i]);
    if (slots[slot] >= 0) throw "two property words share a hash slot";
    slots[slot] = static_cast<signed char>(i);
  }
  return slots;
}
inline constexpr PropSlots kPropSlotsTable = BuildPropSlots();

// Whether the bytes of `word` equal those of `lower` (lower-case letters, digits, '.') when
// upper-case letters are folded. Setting bit 0x20 folds letters; it would also fold a few
// control characters onto '.' and digits, so those are refused first.
template <typename Chunk>
inline bool FoldedChunkEquals(Chunk word, Chunk lower) {
  constexpr Chunk kOnes = static_cast<Chunk>(~Chunk{0}) / 0xFF;
  Chunk control = (word - kOnes * 0x20) & ~word & (kOnes * 0x80);
  return control == 0 && (word | (kOnes * 0x20)) == lower;
}
ENGINE_HOT_INLINE bool SameFolded(std::string_view word, std::string_view lower) {
  std::size_t n = word.size();
  const char* x = word.data();
  const char* y = lower.data();
  if (n >= 8) {
    return FoldedChunkEquals(Load8(x), Load8(y)) &&
           (n <= 16 || FoldedChunkEquals(Load8(x + 8), Load8(y + 8))) &&
           FoldedChunkEquals(Load8(x + n - 8), Load8(y + n - 8));
  }
  if (n >= 4)
    return FoldedChunkEquals(Load4(x), Load4(y)) &&
           FoldedChunkEquals(Load4(x + n - 4), Load4(y + n - 4));
  for (std::size_t i = 0; i < n; ++i)
    if ((x[i] >= 'A' && x[i] <= 'Z' ? x[i] + 32 : x[i]) != y[i]) return false;
  return true;
}

}  // namespace prop_detail

// Case-insensitive lookup of a property word; nullopt for an unknown one.
ENGINE_HOT_INLINE std::optional<PropId> FindProp(std::string_view word) {
  if (word.empty() || word.size() > 24) return std::nullopt;
  int index = prop_detail::kPropSlotsTable[prop_detail::PropHash(word)];
  if (index < 0) return std::nullopt;
  std::string_view candidate = prop_detail::kPropNames[static_cast<std::size_t>(index)];
  if (word.size() != candidate.size() || !prop_detail::SameFolded(word, candidate)) return std::nullopt;
  return static_cast<PropId>(index);
}


// Case-insensitive lookup of a type word ("RoundRectangle").
std::optional<ObjectType> FindType(std::string_view word);
// Canonical lower-case band word for a case-insensitive band name; nullopt if unknown.
std::optional<std::string_view> FindBand(std::string_view word);

// Value parsers shared by every property: nullopt when the text is no such value.
// Numbers may carry a fraction, which is cut off toward zero.
std::optional<std::int64_t> ParseGeneralNumber(std::string_view text);
ENGINE_HOT_INLINE std::optional<std::int64_t> ParseNumber(std::string_view text) {
  // The common case, a short whole number, inline and without the general form's passes.
  if (!text.empty() && text.size() <= 10) {
    std::size_t i = text[0] == '-' ? 1 : 0;
    std::int64_t value = 0;
    bool plain = i < text.size();
    for (std::size_t k = i; k < text.size() && plain; ++k) {
      char c = text[k];
      plain = c >= '0' && c <= '9';
      value = value * 10 + (c - '0');
    }
    if (plain) return i ? -value : value;
  }
  return ParseGeneralNumber(text);
}
std::optional<bool> ParseSwitch(std::string_view text);
// Whether `name` can name an object (letters, digits and '_', not empty).
bool IsValidName(std::string_view name);

// Writes `value` into `object`; false, with the reason in `error`, when the value was refused
// (the object is then unchanged). Name and type are written only when `creating` (they
// cannot change afterwards).
bool SetProp(Object& object, PropId id, std::string_view value, bool creating,
             std::string& error);
// The value as describe answers it: numbers in decimal, switches "1"/"0".
std::string GetProp(const Object& object, PropId id);
// True for properties whose value is free text (quoted when written to a file).
bool IsTextProp(PropId id);

// An object of `type` with the defaults a create command starts from.
Object DefaultObject(ObjectType type);
// Gives a default-constructed object its type and the defaults that depend on the type.
void SetTypeDefaults(Object& object, ObjectType type);

}  // namespace engine
