#include "engine/object.h"

#include <bit>

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "text records keep lengths little-endian");

// "Arial" as a text record: its length, then its bytes.
constexpr char kArialRecord[] = {5, 0, 0, 0, 'A', 'r', 'i', 'a', 'l'};

Style ShapeStyle() {
  Style look;
  look.font_face = Text::Constant(kArialRecord);
  return look;
}

Style TextStyle() {
  Style look = ShapeStyle();
  look.background_mode = 2;
  return look;
}

}  // namespace

const char* TypeName(ObjectType type) {
  switch (type) {
    case ObjectType::Line: return "line";
    case ObjectType::Text: return "text";
    case ObjectType::Ellipse: return "ellipse";
    case ObjectType::RoundRectangle: return "roundrectangle";
    case ObjectType::Rectangle: return "rectangle";
    case ObjectType::Bitmap: return "bitmap";
    case ObjectType::Column: return "column";
    case ObjectType::Diamond: return "diamond";
    case ObjectType::Lane: return "lane";
  }
  return "";
}

const Style& DefaultStyle(ObjectType type) {
  static const Style shape = ShapeStyle();
  static const Style text = TextStyle();
  return type == ObjectType::Text ? text : shape;
}

}  // namespace engine
