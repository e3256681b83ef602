#pragma once
// Name and type tests the interaction handlers share. An object's name alone tells what it is:
// shapes "oval_", "rr_", "r_", "p_" with captions "<shape>_text", free text blocks "text_".

#include <charconv>
#include <string>
#include <string_view>

namespace flow::interaction {

inline bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

inline bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Canvas types of the four shape kinds.
inline bool isShapeType(std::string_view type) {
  return type == "ellipse" || type == "roundrectangle" || type == "rectangle" ||
         type == "bitmap";
}

inline constexpr std::string_view kCaptionSuffix = "_text";

// The caption of an ellipse, round rectangle or rectangle (the shapes with a fill and outline).
inline bool isFilledShapeCaption(std::string_view name) {
  return endsWith(name, kCaptionSuffix) &&
         (startsWith(name, "oval_") || startsWith(name, "rr_") || startsWith(name, "r_"));
}

inline bool isPictureCaption(std::string_view name) {
  return endsWith(name, kCaptionSuffix) && startsWith(name, "p_");
}

inline bool isShapeCaption(std::string_view name) {
  return isFilledShapeCaption(name) || isPictureCaption(name);
}

// The shape a caption belongs to: the caption's name without "_text".
inline std::string shapeOfCaption(std::string_view caption) {
  return std::string(caption.substr(0, caption.size() - kCaptionSuffix.size()));
}

// A describe answer read as an integer; text that is not a number reads as 0.
inline int toInteger(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  return error == std::errc() ? value : 0;
}

}  // namespace flow::interaction
