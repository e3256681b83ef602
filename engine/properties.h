#pragma once
// The property words of the command grammar and how each maps onto an Object field.
// Reading and writing go through one table so that create, assignment, describe and the
// drawing file all agree on names, value forms and validation.

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/style_store.h"
#include "engine/text_store.h"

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
  Label,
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
    "filename", "ellipseheight", "ellipsewidth",
    "label"};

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
  return (n + 14 * fold(word[0]) + 33 * fold(word[n - 1]) + fold(word[n / 2])) & (kPropSlots - 1);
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
ENGINE_HOT_INLINE bool FoldedChunkEquals(Chunk word, Chunk lower) {
  constexpr Chunk kOnes = static_cast<Chunk>(~Chunk{0}) / 0xFF;
  if (word == lower) return true;  // words as the file writes them: lower case already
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
// The band (an index of kBandWords) a case-insensitive band name names; nullopt if unknown.
std::optional<std::uint8_t> FindBand(std::string_view word);

// Value parsers shared by every property: nullopt when the text is no such value.
// Numbers may carry a fraction, which is cut off toward zero.
std::optional<std::int64_t> ParseGeneralNumber(std::string_view text);
namespace prop_detail {

// A whole number of one to eight digits at `p` into `out`, or false, without a branch per
// digit: the digits are gathered into one word by loads that stay inside the text, then
// checked and converted together (the usual eight-digit multiply-and-shift method).
ENGINE_HOT_INLINE bool ParseEightDigits(const char* p, std::size_t n, std::int64_t& out) {
  std::uint64_t v;
  if (n >= 4) {
    v = Load4(p) | (std::uint64_t{Load4(p + n - 4)} << (8 * (n - 4)));
  } else {
    // One to three digits: the first, middle and last byte cover them all.
    v = std::uint64_t{static_cast<unsigned char>(p[0])} |
        std::uint64_t{static_cast<unsigned char>(p[n / 2])} << (8 * (n / 2)) |
        std::uint64_t{static_cast<unsigned char>(p[n - 1])} << (8 * (n - 1));
  }
  // The first digit goes to the lowest byte of the eight; the places before it read as '0'.
  unsigned shift = static_cast<unsigned>(8 * (8 - n));
  v = (v << shift) | (0x3030303030303030ull & ~(~0ull << shift));
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
  if (((v & kHigh) | (((v + 0x0606060606060606ull) & kHigh) >> 4)) != 0x3333333333333333ull)
    return false;
  v = (v & 0x0F0F0F0F0F0F0F0Full) * 2561 >> 8;
  v = (v & 0x00FF00FF00FF00FFull) * 6553601 >> 16;
  out = static_cast<std::int64_t>((v & 0x0000FFFF0000FFFFull) * 42949672960001ull >> 32);
  return true;
}

}  // namespace prop_detail

// The number `text` spells into `out`, or false. (A flag and an out-parameter rather than an
// optional: an optional returned through memory is stored as two parts and reloaded as one,
// which stalls the load on every number of a drawing file.)
ENGINE_HOT_INLINE bool ParseNumberInto(std::string_view text, std::int64_t& out) {
  // The common cases, a single digit and a short whole number, inline and without the
  // general form's passes.
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
    out = text[0] - '0';
    return true;
  }
  bool negative = !text.empty() && text[0] == '-';
  std::size_t digits = text.size() - (negative ? 1 : 0);
  if (digits >= 1 && digits <= 8) {
    std::int64_t value;
    if (prop_detail::ParseEightDigits(text.data() + (negative ? 1 : 0), digits, value)) {
      out = negative ? -value : value;
      return true;
    }
  }
  auto general = ParseGeneralNumber(text);
  if (!general) return false;
  out = *general;
  return true;
}
inline std::optional<std::int64_t> ParseNumber(std::string_view text) {
  std::int64_t value;
  if (!ParseNumberInto(text, value)) return std::nullopt;
  return value;
}
std::optional<bool> ParseGeneralSwitch(std::string_view text);
// A switch into `out`, or false.
ENGINE_HOT_INLINE bool ParseSwitchInto(std::string_view text, bool& out) {
  if (text.size() == 1 && (text[0] == '0' || text[0] == '1')) {
    out = text[0] == '1';
    return true;
  }
  auto general = ParseGeneralSwitch(text);
  if (!general) return false;
  out = *general;
  return true;
}
// Whether `name` can name an object (letters, digits and '_', not empty).
bool IsValidName(std::string_view name);

// The value as describe answers it: numbers in decimal, switches "1"/"0".
std::string GetProp(const Object& object, PropId id);
// The same, appended to `out` (as a drawing file writes every property of every object).
void AppendProp(std::string& out, const Object& object, PropId id);
// True for properties whose value is free text (quoted when written to a file).
bool IsTextProp(PropId id);
// True for the properties an object's look holds (engine/style.h).
bool IsLookProp(PropId id);
// What assigning the property changes, as ChangeAspect bits (engine/changes.h).
unsigned ChangeAspectsOf(PropId id);

// Where the texts and looks of a document's objects are kept.
struct ValueStores {
  ValueStores() = default;
  // Stores of a reader that lives for a moment (TextStore's largest block).
  explicit ValueStores(std::size_t largestBlock) : texts(largestBlock) {}
  TextStore texts;
  StyleStore looks;

  std::size_t Bytes() const { return texts.Bytes() + looks.Bytes(); }
};

// The value of a number, switch or band (its index) property; 0 for a text property.
std::int64_t NumberOf(const Object& object, PropId id);
// The value of a text property (tag, text, filename, font face).
Text TextOf(const Object& object, PropId id);
// Puts back a value NumberOf or TextOf gave, as the history does: texts and looks are shared
// through `stores`.
void SetNumberOf(Object& object, PropId id, std::int64_t value, ValueStores& stores);
void SetTextOf(Object& object, PropId id, std::string_view value, ValueStores& stores);

// ---- Writing a value: inline, because reading a drawing file writes every property of
// every object through here.

namespace prop_detail {

// Set `error` to why `value` was refused for `id` and answer false (kept out of line).
[[gnu::cold]] bool Refuse(std::string& error, PropId id, std::string_view value, const char* what);
[[gnu::cold]] bool RefuseChange(std::string& error, PropId id);

ENGINE_HOT_INLINE bool SetInt(int& field, PropId id, std::string_view value, std::string& error) {
  std::int64_t number;
  if (!ParseNumberInto(value, number)) return prop_detail::Refuse(error, id, value, "not a number");
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
    return prop_detail::Refuse(error, id, value, "out of range");
  field = static_cast<int>(number);
  return true;
}

// Colours are 32-bit values; codes up to 0xFFFFFFFF are accepted as given.
ENGINE_HOT_INLINE bool SetColor(std::int64_t& field, PropId id, std::string_view value, std::string& error) {
  std::int64_t number;
  if (!ParseNumberInto(value, number))
    return prop_detail::Refuse(error, id, value, "not a colour number");
  if (number < std::numeric_limits<std::int32_t>::min() || number > 0xFFFFFFFFLL)
    return prop_detail::Refuse(error, id, value, "out of range");
  field = number;
  return true;
}

ENGINE_HOT_INLINE bool SetSwitch(bool& field, PropId id, std::string_view value, std::string& error) {
  if (!ParseSwitchInto(value, field))
    return prop_detail::Refuse(error, id, value, "not a switch (yes/no, true/false, 1/0)");
  return true;
}

ENGINE_HOT_INLINE bool SetBand(std::uint8_t& field, PropId id, std::string_view value, std::string& error) {
  auto band = FindBand(value);
  if (!band) return prop_detail::Refuse(error, id, value, "unknown band");
  field = *band;
  return true;
}

}  // namespace prop_detail

// Writes `value` into `o` and `look` (the object's look being edited); false, with the reason in
// `error`, when the value was refused (then both are unchanged). Texts are shared through
// `texts`. Name and type are written only when `creating` (they cannot change afterwards).
ENGINE_HOT_INLINE bool SetProp(Object& o, Style& look, TextStore& texts, PropId id,
                               std::string_view value, bool creating, std::string& error) {
  switch (id) {
    case PropId::X: return prop_detail::SetInt(o.x, id, value, error);
    case PropId::Y: return prop_detail::SetInt(o.y, id, value, error);
    case PropId::Width: return prop_detail::SetInt(o.width, id, value, error);
    case PropId::Height: return prop_detail::SetInt(o.height, id, value, error);
    case PropId::X1: return prop_detail::SetInt(o.x1, id, value, error);
    case PropId::Y1: return prop_detail::SetInt(o.y1, id, value, error);
    case PropId::X2: return prop_detail::SetInt(o.x2, id, value, error);
    case PropId::Y2: return prop_detail::SetInt(o.y2, id, value, error);
    case PropId::Name:
      if (!creating) return prop_detail::RefuseChange(error, id);
      if (!IsValidName(value))
        return prop_detail::Refuse(error, id, value, "a name is letters, digits and '_'");
      texts.Release(o.name);
      o.name = texts.Own(value);
      return true;
    case PropId::Type: {
      if (!creating) return prop_detail::RefuseChange(error, id);
      auto type = FindType(value);
      if (!type || *type != o.type) return prop_detail::Refuse(error, id, value, "does not match the created type");
      return true;
    }
    case PropId::Tag: o.tag = texts.Intern(value); return true;
    case PropId::Text: o.text = texts.Intern(value); return true;
    case PropId::Filename: o.filename = texts.Intern(value); return true;
    case PropId::FontFace: look.font_face = texts.Intern(value); return true;
    case PropId::Label: look.label = texts.Intern(value); return true;
    case PropId::Band: return prop_detail::SetBand(look.band, id, value, error);
    case PropId::Visible: return prop_detail::SetSwitch(look.visible, id, value, error);
    case PropId::Moveable: return prop_detail::SetSwitch(look.moveable, id, value, error);
    case PropId::Resizeable: return prop_detail::SetSwitch(look.resizeable, id, value, error);
    case PropId::HeightAutosize: return prop_detail::SetSwitch(look.height_autosize, id, value, error);
    case PropId::FontItalic: return prop_detail::SetSwitch(look.font_italic, id, value, error);
    case PropId::FontStrikethrough: return prop_detail::SetSwitch(look.font_strikethrough, id, value, error);
    case PropId::FontUnderline: return prop_detail::SetSwitch(look.font_underline, id, value, error);
    case PropId::Color: return prop_detail::SetColor(look.color, id, value, error);
    case PropId::PenColor: return prop_detail::SetColor(look.pen_color, id, value, error);
    case PropId::BrushColor: return prop_detail::SetColor(look.brush_color, id, value, error);
    case PropId::BackgroundColor: return prop_detail::SetColor(look.background_color, id, value, error);
    case PropId::Border: return prop_detail::SetInt(look.border, id, value, error);
    case PropId::Alignment: return prop_detail::SetInt(look.alignment, id, value, error);
    case PropId::PenStyle: return prop_detail::SetInt(look.pen_style, id, value, error);
    case PropId::PenWidth: return prop_detail::SetInt(look.pen_width, id, value, error);
    case PropId::BrushHatch: return prop_detail::SetInt(look.brush_hatch, id, value, error);
    case PropId::BackgroundMode: return prop_detail::SetInt(look.background_mode, id, value, error);
    case PropId::FontHeight: return prop_detail::SetInt(look.font_height, id, value, error);
    case PropId::FontWeight: return prop_detail::SetInt(look.font_weight, id, value, error);
    case PropId::FontFamily: return prop_detail::SetInt(look.font_family, id, value, error);
    case PropId::FontPitch: return prop_detail::SetInt(look.font_pitch, id, value, error);
    case PropId::FontCharset: return prop_detail::SetInt(look.font_charset, id, value, error);
    case PropId::EllipseHeight: return prop_detail::SetInt(look.ellipse_height, id, value, error);
    case PropId::EllipseWidth: return prop_detail::SetInt(look.ellipse_width, id, value, error);
    case PropId::Count: break;
  }
  error = "unknown property";
  return false;
}

// Assigns `value` to a property of an object of the drawing: its look, when that changes,
// becomes the shared one of `stores`.
inline bool AssignProp(Object& o, ValueStores& stores, PropId id, std::string_view value,
                       std::string& error) {
  if (!IsLookProp(id)) {
    Style unused;
    return SetProp(o, unused, stores.texts, id, value, false, error);
  }
  Style look = o.look();
  if (!SetProp(o, look, stores.texts, id, value, false, error)) return false;
  if (!(look == o.look())) o.style = stores.looks.Intern(look);
  return true;
}

}  // namespace engine
