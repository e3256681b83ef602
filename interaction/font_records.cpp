#include "interaction/font_records.h"

#include <algorithm>
#include <cstring>

#include "engine/utf8.h"

namespace flow {

std::string facename(const str_logfont& lf) {
  const char* begin = lf.lffacename;
  const char* end = std::find(begin, begin + sizeof lf.lffacename, '\0');
  return std::string(begin, end);
}

void set_facename(str_logfont& lf, std::string_view face) {
  std::size_t length = std::min(face.size(), sizeof lf.lffacename - 1);
  // Step back over a character cut in the middle.
  if (length < face.size()) length = engine::Utf8CharStart(face, length);
  std::memset(lf.lffacename, 0, sizeof lf.lffacename);
  std::memcpy(lf.lffacename, face.data(), length);
}

std::int32_t custom_color(const str_choosecolor& cc, int index) {
  std::int32_t color = 0;
  if (index < 0 || index >= 16) return 0;
  std::memcpy(&color, cc.lpcustcolors.data() + index * sizeof color, sizeof color);
  return color;
}

void set_custom_color(str_choosecolor& cc, int index, std::int32_t color) {
  if (index < 0 || index >= 16) return;
  std::memcpy(cc.lpcustcolors.data() + index * sizeof color, &color, sizeof color);
}

}  // namespace flow
