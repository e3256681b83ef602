#include "engine/properties.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>

#include "engine/changes.h"
#include "engine/words.h"

namespace engine {
namespace {


inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

using prop_detail::kPropNames;

inline bool EqualsNoCase(std::string_view a, std::string_view lowerWord) {
  std::size_t n = lowerWord.size();
  if (a.size() != n) return false;
  unsigned differ = 0;
  for (std::size_t i = 0; i < n; ++i)
    differ |= static_cast<unsigned char>(Lower(a[i])) ^ static_cast<unsigned char>(lowerWord[i]);
  return differ == 0;
}


std::string Refusal(PropId id, std::string_view value, const char* what) {
  std::string message = "invalid value '";
  message.append(value.substr(0, 64));
  message += "' for '";
  message += PropName(id);
  message += "': ";
  message += what;
  return message;
}

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

}  // namespace

const char* PropName(PropId id) { return kPropNames[static_cast<std::size_t>(id)].data(); }

std::optional<ObjectType> FindType(std::string_view word) {
  struct Known {
    std::string_view word;
    ObjectType type;
  };
  static constexpr Known kTypes[] = {
      {"line", ObjectType::Line},           {"text", ObjectType::Text},
      {"ellipse", ObjectType::Ellipse},     {"roundrectangle", ObjectType::RoundRectangle},
      {"rectangle", ObjectType::Rectangle}, {"bitmap", ObjectType::Bitmap},
      {"column", ObjectType::Column},       {"diamond", ObjectType::Diamond},
      {"lane", ObjectType::Lane}};
  // Words as the file writes them (lower case) first: one comparison each.
  for (const Known& known : kTypes)
    if (word == known.word) return known.type;
  for (const Known& known : kTypes)
    if (EqualsNoCase(word, known.word)) return known.type;
  return std::nullopt;
}

std::optional<std::uint8_t> FindBand(std::string_view word) {
  constexpr std::uint8_t kCount = std::size(kBandWords);
  for (std::uint8_t band = 0; band < kCount; ++band)
    if (word == kBandWords[band]) return band;
  for (std::uint8_t band = 0; band < kCount; ++band)
    if (EqualsNoCase(word, kBandWords[band])) return band;
  return std::nullopt;
}

std::optional<std::int64_t> ParseGeneralNumber(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  std::string_view whole = text.substr(0, digits);
  std::string_view rest = text.substr(digits);
  if (!rest.empty()) {
    // A fraction: ".", then digits only; it is dropped (truncation toward zero).
    if (rest.front() != '.') return std::nullopt;
    rest.remove_prefix(1);
    for (char c : rest)
      if (c < '0' || c > '9') return std::nullopt;
    if (whole.empty() && rest.empty()) return std::nullopt;
  } else if (whole.empty()) {
    return std::nullopt;
  }
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  if (whole.size() > 15) return std::nullopt;  // far outside every property's range
  std::int64_t value = 0;
  if (!whole.empty()) std::from_chars(whole.data(), whole.data() + whole.size(), value);
  return negative ? -value : value;
}

std::optional<bool> ParseGeneralSwitch(std::string_view text) {
  text = TrimBlanks(text);
  if (EqualsNoCase(text, "1") || EqualsNoCase(text, "yes") || EqualsNoCase(text, "true"))
    return true;
  if (EqualsNoCase(text, "0") || EqualsNoCase(text, "no") || EqualsNoCase(text, "false"))
    return false;
  return std::nullopt;
}

bool IsValidName(std::string_view name) {
  static constexpr auto kNameChars = [] {
    std::array<bool, 256> ok{};
    for (int c = 'a'; c <= 'z'; ++c) ok[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) ok[c] = true;
    for (int c = '0'; c <= '9'; ++c) ok[c] = true;
    ok['_'] = true;
    return ok;
  }();
  if (name.empty() || name.size() > 256) return false;
  bool all = true;
  for (char c : name) all &= kNameChars[static_cast<unsigned char>(c)];
  return all;
}

bool IsTextProp(PropId id) {
  return id == PropId::Name || id == PropId::Tag || id == PropId::Text ||
         id == PropId::FontFace || id == PropId::Filename || id == PropId::Label;
}

unsigned ChangeAspectsOf(PropId id) {
  switch (id) {
    case PropId::X: case PropId::Y: case PropId::Width: case PropId::Height:
    case PropId::X1: case PropId::Y1: case PropId::X2: case PropId::Y2:
    case PropId::PenWidth: case PropId::Border:
      return kChangePlace;
    case PropId::Visible: case PropId::Band: return kChangeShown;
    case PropId::Tag: return kChangeTag;
    case PropId::Text: case PropId::Filename: case PropId::Label: return kChangeContent;
    default: return kChangeStyle;
  }
}

namespace prop_detail {

bool Refuse(std::string& error, PropId id, std::string_view value, const char* what) {
  return Fail(error, Refusal(id, value, what));
}

bool RefuseChange(std::string& error, PropId id) {
  return Fail(error, std::string("property '") + PropName(id) + "' cannot be changed after creation");
}

}  // namespace prop_detail

bool IsLookProp(PropId id) {
  switch (id) {
    case PropId::X: case PropId::Y: case PropId::Width: case PropId::Height:
    case PropId::X1: case PropId::Y1: case PropId::X2: case PropId::Y2:
    case PropId::Name: case PropId::Type: case PropId::Tag: case PropId::Text:
    case PropId::Filename: case PropId::Count:
      return false;
    default: return true;
  }
}

std::int64_t NumberOf(const Object& o, PropId id) {
  const Style& look = o.look();
  switch (id) {
    case PropId::X: return o.x;
    case PropId::Y: return o.y;
    case PropId::Width: return o.width;
    case PropId::Height: return o.height;
    case PropId::X1: return o.x1;
    case PropId::Y1: return o.y1;
    case PropId::X2: return o.x2;
    case PropId::Y2: return o.y2;
    case PropId::Band: return look.band;
    case PropId::Visible: return look.visible;
    case PropId::Moveable: return look.moveable;
    case PropId::Resizeable: return look.resizeable;
    case PropId::HeightAutosize: return look.height_autosize;
    case PropId::FontItalic: return look.font_italic;
    case PropId::FontStrikethrough: return look.font_strikethrough;
    case PropId::FontUnderline: return look.font_underline;
    case PropId::Color: return look.color;
    case PropId::PenColor: return look.pen_color;
    case PropId::BrushColor: return look.brush_color;
    case PropId::BackgroundColor: return look.background_color;
    case PropId::Border: return look.border;
    case PropId::Alignment: return look.alignment;
    case PropId::PenStyle: return look.pen_style;
    case PropId::PenWidth: return look.pen_width;
    case PropId::BrushHatch: return look.brush_hatch;
    case PropId::BackgroundMode: return look.background_mode;
    case PropId::FontHeight: return look.font_height;
    case PropId::FontWeight: return look.font_weight;
    case PropId::FontFamily: return look.font_family;
    case PropId::FontPitch: return look.font_pitch;
    case PropId::FontCharset: return look.font_charset;
    case PropId::EllipseHeight: return look.ellipse_height;
    case PropId::EllipseWidth: return look.ellipse_width;
    default: return 0;
  }
}

Text TextOf(const Object& o, PropId id) {
  switch (id) {
    case PropId::Name: return o.name;
    case PropId::Tag: return o.tag;
    case PropId::Text: return o.text;
    case PropId::Filename: return o.filename;
    case PropId::FontFace: return o.look().font_face;
    case PropId::Label: return o.look().label;
    default: return {};
  }
}

void SetNumberOf(Object& o, PropId id, std::int64_t value, ValueStores& stores) {
  const int number = static_cast<int>(value);
  switch (id) {
    case PropId::X: o.x = number; return;
    case PropId::Y: o.y = number; return;
    case PropId::Width: o.width = number; return;
    case PropId::Height: o.height = number; return;
    case PropId::X1: o.x1 = number; return;
    case PropId::Y1: o.y1 = number; return;
    case PropId::X2: o.x2 = number; return;
    case PropId::Y2: o.y2 = number; return;
    default: break;
  }
  Style look = o.look();
  switch (id) {
    case PropId::Band: look.band = static_cast<std::uint8_t>(value); break;
    case PropId::Visible: look.visible = value != 0; break;
    case PropId::Moveable: look.moveable = value != 0; break;
    case PropId::Resizeable: look.resizeable = value != 0; break;
    case PropId::HeightAutosize: look.height_autosize = value != 0; break;
    case PropId::FontItalic: look.font_italic = value != 0; break;
    case PropId::FontStrikethrough: look.font_strikethrough = value != 0; break;
    case PropId::FontUnderline: look.font_underline = value != 0; break;
    case PropId::Color: look.color = value; break;
    case PropId::PenColor: look.pen_color = value; break;
    case PropId::BrushColor: look.brush_color = value; break;
    case PropId::BackgroundColor: look.background_color = value; break;
    case PropId::Border: look.border = number; break;
    case PropId::Alignment: look.alignment = number; break;
    case PropId::PenStyle: look.pen_style = number; break;
    case PropId::PenWidth: look.pen_width = number; break;
    case PropId::BrushHatch: look.brush_hatch = number; break;
    case PropId::BackgroundMode: look.background_mode = number; break;
    case PropId::FontHeight: look.font_height = number; break;
    case PropId::FontWeight: look.font_weight = number; break;
    case PropId::FontFamily: look.font_family = number; break;
    case PropId::FontPitch: look.font_pitch = number; break;
    case PropId::FontCharset: look.font_charset = number; break;
    case PropId::EllipseHeight: look.ellipse_height = number; break;
    case PropId::EllipseWidth: look.ellipse_width = number; break;
    default: return;
  }
  o.style = stores.looks.Intern(look);
}

void SetTextOf(Object& o, PropId id, std::string_view value, ValueStores& stores) {
  switch (id) {
    case PropId::Tag: o.tag = stores.texts.Intern(value); return;
    case PropId::Text: o.text = stores.texts.Intern(value); return;
    case PropId::Filename: o.filename = stores.texts.Intern(value); return;
    case PropId::FontFace: {
      Style look = o.look();
      look.font_face = stores.texts.Intern(value);
      o.style = stores.looks.Intern(look);
      return;
    }
    case PropId::Label: {
      Style look = o.look();
      look.label = stores.texts.Intern(value);
      o.style = stores.looks.Intern(look);
      return;
    }
    default: return;
  }
}

namespace {

void AppendNumber(std::string& out, std::int64_t value) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

}  // namespace

void AppendProp(std::string& out, const Object& o, PropId id) {
  switch (id) {
    case PropId::Name: case PropId::Tag: case PropId::Text: case PropId::Filename:
    case PropId::FontFace: case PropId::Label:
      out.append(TextOf(o, id).view());
      return;
    case PropId::Type: out += TypeName(o.type); return;
    case PropId::Band: out += o.look().BandWord(); return;
    case PropId::Count: return;
    default: AppendNumber(out, NumberOf(o, id)); return;
  }
}

std::string GetProp(const Object& o, PropId id) {
  std::string out;
  AppendProp(out, o, id);
  return out;
}

}  // namespace engine
