#pragma once
// Name and type tests the interaction handlers share. An object's name alone tells what it is:
// shapes "oval_", "rr_", "r_", "p_" with captions "<shape>_text", free text blocks "text_".

#include <string>
#include <string_view>

#include "canvas/value_text.h"

namespace flow::interaction {

// Canvas types of the four shape kinds.
inline bool isShapeType(std::string_view type) {
  return type == "ellipse" || type == "roundrectangle" || type == "rectangle" ||
         type == "bitmap";
}

inline constexpr std::string_view kCaptionSuffix = "_text";

// The caption of an ellipse, round rectangle or rectangle (the shapes with a fill and outline).
inline bool isFilledShapeCaption(std::string_view name) {
  return ends_with(name, kCaptionSuffix) &&
         (starts_with(name, "oval_") || starts_with(name, "rr_") || starts_with(name, "r_"));
}

inline bool isPictureCaption(std::string_view name) {
  return ends_with(name, kCaptionSuffix) && starts_with(name, "p_");
}

inline bool isShapeCaption(std::string_view name) {
  return isFilledShapeCaption(name) || isPictureCaption(name);
}

// The shape a caption belongs to: the caption's name without "_text".
inline std::string shapeOfCaption(std::string_view caption) {
  return std::string(caption.substr(0, caption.size() - kCaptionSuffix.size()));
}

}  // namespace flow::interaction
