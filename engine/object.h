#pragma once
// One drawn object of the canvas engine, with every property the command grammar knows: its
// name, type, place and texts of its own, and its look (every other property), which objects
// that look alike share (engine/style.h). Texts and looks live in the stores of the document
// that holds the object (engine/text_store.h, engine/style_store.h), so an object is small and
// plain: copying one copies handles.
//
// The engine owns the objects; the view reads them to paint.

#include <cstdint>
#include <string>

#include "engine/style.h"
#include "engine/text.h"

namespace engine {

// Diamond is a type of the file's second version, and Lane too (engine/file_format.h). A lane
// is a box with a band on its left that shows its text written downwards: a row of a diagram
// that holds what lies in it.
enum class ObjectType : std::uint8_t { Line, Text, Ellipse, RoundRectangle, Rectangle, Bitmap, Column, Diamond, Lane };

// How wide a lane's header band is (window units): only the band is hit, so that the rest of
// the lane lets every click through to what lies behind it.
inline constexpr int kLaneHeaderWidth = 160;

// The type word the grammar uses ("line", "roundrectangle", ...).
const char* TypeName(ObjectType type);

// The look a create command starts from for `type`: text is painted on an opaque background
// unless told otherwise, shapes are transparent.
const Style& DefaultStyle(ObjectType type);

struct Object {
  // Box of every kind but line (window units).
  int x = 0, y = 0, width = 0, height = 0;
  // End points of a line.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  Text name;
  // Never null: the shared look, or one a caller holds for a copy it paints differently.
  const Style* style = &DefaultStyle(ObjectType::Rectangle);
  Text text;      // text objects (carriage returns kept as stored)
  Text tag;       // free text attached to any object
  Text filename;  // bitmap: image path as given

  // Stacking key: larger keys are painted later (in front). Unique per object.
  std::int64_t stack_key = 0;
  ObjectType type = ObjectType::Rectangle;

  const Style& look() const { return *style; }
};

// Colour numbers: blue*65536 + green*256 + red; 16777216 and above are special codes.
constexpr std::int64_t kTransparent = 553648127;

// Whether an object is painted and hit at all: visible, not a data column, its band shown
// (the detail band needs a data row).
inline bool IsPaintedAs(bool visible, bool detailBand, ObjectType type, int rows) {
  return visible && type != ObjectType::Column && (!detailBand || rows > 0);
}

}  // namespace engine
