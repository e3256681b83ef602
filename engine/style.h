#pragma once
// How an object looks and behaves: every property but its name, type, place and texts. A
// drawing has few looks (every caption of a kind looks alike, every connector segment), so an
// object holds a pointer to one shared look (engine/style_store.h) instead of thirty fields
// of its own, and a change of one property gives the object another shared look.

#include <cstddef>
#include <cstdint>

#include "engine/text.h"

namespace engine {

// The bands, by their lower-case words; an object's band is an index into these.
inline constexpr const char* kBandWords[] = {"detail",  "header",     "footer",
                                             "summary", "foreground", "background"};
inline constexpr std::uint8_t kDetailBand = 0;

struct Style {
  std::uint8_t band = kDetailBand;
  bool visible = true;
  bool moveable = false;
  bool resizeable = false;
  bool height_autosize = false;
  bool font_italic = false;
  bool font_strikethrough = false;
  bool font_underline = false;

  int border = 0;     // 0 none, 1 shadow, 2 box, 4 underline (text and bitmap)
  int alignment = 0;  // 0 left, 1 right, 2 centre
  int pen_style = 0;  // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 5 none
  int pen_width = 1;
  int brush_hatch = 7;      // 6 solid, 7 none (other values: hatched patterns)
  int background_mode = 1;  // 1 transparent, 2 opaque, 0 as the engine sees fit (opaque for text)
  int font_height = -10;    // negative: points; positive: window units
  int font_weight = 400;
  int font_family = 2;
  int font_pitch = 2;
  int font_charset = 0;
  int ellipse_width = 0;  // round rectangle corner ellipse
  int ellipse_height = 0;

  // Colour numbers: blue*65536 + green*256 + red; 16777216 and above are special codes.
  std::int64_t color = 0;  // text colour
  std::int64_t pen_color = 0;
  std::int64_t brush_color = 16777215;
  std::int64_t background_color = 16777215;

  Text font_face;  // "Arial" unless given (see DefaultStyle)
  // A short text shown beside the object (a connector's condition, on its first segment); the
  // file's second version. Few objects have one, so it costs the others nothing here.
  Text label;

  const char* BandWord() const { return kBandWords[band]; }

  friend bool operator==(const Style& a, const Style& b) = default;
};

}  // namespace engine
