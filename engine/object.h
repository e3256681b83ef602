#pragma once
// One drawn object of the canvas engine, with every property the command grammar knows.
// Plain data: the engine owns the objects; the view reads them to paint.

#include <cstdint>
#include <string>

namespace engine {

// A lane is a box with a band on its left that shows its text written downwards: a row of a
// diagram that holds what lies in it.
enum class ObjectType { Line, Text, Ellipse, RoundRectangle, Rectangle, Bitmap, Column, Lane };

// How wide a lane's header band is (window units): only the band is hit, so that the rest of
// the lane lets every click through to what lies behind it.
inline constexpr int kLaneHeaderWidth = 160;

// The type word the grammar uses ("line", "roundrectangle", ...).
const char* TypeName(ObjectType type);

struct Object {
  std::string name;
  // Stacking key: larger keys are painted later (in front). Unique per object. Kept next to
  // the name: restacking reads both and nothing else of the object.
  std::int64_t stack_key = 0;
  ObjectType type = ObjectType::Rectangle;
  std::string band = "detail";  // stored lower-case: "detail", "header", "footer", ...

  // Box of every kind but line (window units).
  int x = 0, y = 0, width = 0, height = 0;
  // End points of a line.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  std::string text;      // text objects (carriage returns kept as stored)
  std::string tag;       // free text attached to any object
  std::string filename;  // bitmap: image path as given

  bool visible = true;
  bool moveable = false;
  bool resizeable = false;
  bool height_autosize = false;

  std::int64_t color = 0;  // text colour
  int border = 0;          // 0 none, 1 shadow, 2 box, 4 underline (text and bitmap)
  int alignment = 0;       // 0 left, 1 right, 2 centre

  int pen_style = 0;  // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 5 none
  int pen_width = 1;
  std::int64_t pen_color = 0;
  int brush_hatch = 7;  // 6 solid, 7 none (other values: hatched patterns)
  std::int64_t brush_color = 16777215;
  int background_mode = 1;  // 1 transparent, 2 opaque, 0 as the engine sees fit (opaque for text)
  std::int64_t background_color = 16777215;

  std::string font_face = "Arial";
  int font_height = -10;  // negative: points; positive: window units
  int font_weight = 400;
  int font_family = 2;
  int font_pitch = 2;
  int font_charset = 0;
  bool font_italic = false;
  bool font_strikethrough = false;
  bool font_underline = false;

  int ellipse_width = 0;   // round rectangle corner ellipse
  int ellipse_height = 0;
};

// Colour numbers: blue*65536 + green*256 + red; 16777216 and above are special codes.
constexpr std::int64_t kTransparent = 553648127;

}  // namespace engine
