#include "engine/properties.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>

#include "engine/changes.h"
#include "engine/words.h"

namespace engine {
namespace {

constexpr std::string_view kBands[] = {"detail", "header", "footer", "summary", "foreground",
                                  "background"};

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
      {"column", ObjectType::Column},       {"lane", ObjectType::Lane}};
  // Words as the file writes them (lower case) first: one comparison each.
  for (const Known& known : kTypes)
    if (word == known.word) return known.type;
  for (const Known& known : kTypes)
    if (EqualsNoCase(word, known.word)) return known.type;
  return std::nullopt;
}

std::optional<std::string_view> FindBand(std::string_view word) {
  for (std::string_view band : kBands)
    if (word == band) return band;
  for (std::string_view band : kBands)
    if (EqualsNoCase(word, band)) return band;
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
         id == PropId::FontFace || id == PropId::Filename;
}

unsigned ChangeAspectsOf(PropId id) {
  switch (id) {
    case PropId::X: case PropId::Y: case PropId::Width: case PropId::Height:
    case PropId::X1: case PropId::Y1: case PropId::X2: case PropId::Y2:
    case PropId::PenWidth: case PropId::Border:
      return kChangePlace;
    case PropId::Visible: case PropId::Band: return kChangeShown;
    case PropId::Tag: return kChangeTag;
    case PropId::Text: case PropId::Filename: return kChangeContent;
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

std::string GetProp(const Object& o, PropId id) {
  auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  switch (id) {
    case PropId::X: return std::to_string(o.x);
    case PropId::Y: return std::to_string(o.y);
    case PropId::Width: return std::to_string(o.width);
    case PropId::Height: return std::to_string(o.height);
    case PropId::X1: return std::to_string(o.x1);
    case PropId::Y1: return std::to_string(o.y1);
    case PropId::X2: return std::to_string(o.x2);
    case PropId::Y2: return std::to_string(o.y2);
    case PropId::Name: return o.name;
    case PropId::Type: return TypeName(o.type);
    case PropId::Tag: return o.tag;
    case PropId::Text: return o.text;
    case PropId::Filename: return o.filename;
    case PropId::FontFace: return o.font_face;
    case PropId::Band: return o.band;
    case PropId::Visible: return flag(o.visible);
    case PropId::Moveable: return flag(o.moveable);
    case PropId::Resizeable: return flag(o.resizeable);
    case PropId::HeightAutosize: return flag(o.height_autosize);
    case PropId::FontItalic: return flag(o.font_italic);
    case PropId::FontStrikethrough: return flag(o.font_strikethrough);
    case PropId::FontUnderline: return flag(o.font_underline);
    case PropId::Color: return std::to_string(o.color);
    case PropId::PenColor: return std::to_string(o.pen_color);
    case PropId::BrushColor: return std::to_string(o.brush_color);
    case PropId::BackgroundColor: return std::to_string(o.background_color);
    case PropId::Border: return std::to_string(o.border);
    case PropId::Alignment: return std::to_string(o.alignment);
    case PropId::PenStyle: return std::to_string(o.pen_style);
    case PropId::PenWidth: return std::to_string(o.pen_width);
    case PropId::BrushHatch: return std::to_string(o.brush_hatch);
    case PropId::BackgroundMode: return std::to_string(o.background_mode);
    case PropId::FontHeight: return std::to_string(o.font_height);
    case PropId::FontWeight: return std::to_string(o.font_weight);
    case PropId::FontFamily: return std::to_string(o.font_family);
    case PropId::FontPitch: return std::to_string(o.font_pitch);
    case PropId::FontCharset: return std::to_string(o.font_charset);
    case PropId::EllipseHeight: return std::to_string(o.ellipse_height);
    case PropId::EllipseWidth: return std::to_string(o.ellipse_width);
    case PropId::Count: break;
  }
  return {};
}

void SetTypeDefaults(Object& object, ObjectType type) {
  object.type = type;
  // Text is painted on an opaque background unless told otherwise; shapes are transparent.
  if (type == ObjectType::Text) object.background_mode = 2;
}

Object DefaultObject(ObjectType type) {
  Object object;
  SetTypeDefaults(object, type);
  return object;
}

}  // namespace engine
