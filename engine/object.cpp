#include "engine/object.h"

namespace engine {

const char* TypeName(ObjectType type) {
  switch (type) {
    case ObjectType::Line: return "line";
    case ObjectType::Text: return "text";
    case ObjectType::Ellipse: return "ellipse";
    case ObjectType::RoundRectangle: return "roundrectangle";
    case ObjectType::Rectangle: return "rectangle";
    case ObjectType::Bitmap: return "bitmap";
    case ObjectType::Column: return "column";
    case ObjectType::Lane: return "lane";
  }
  return "";
}

}  // namespace engine
