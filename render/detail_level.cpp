#include "render/detail_level.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/object_box.h"
#include "engine/utf8.h"
#include "render/pixel_clamp.h"
#include "render/window_units.h"

namespace flow::ui {

int glyphUnits(const engine::Object& object) {
  int height = object.look().font_height;
  if (height == 0) height = -10;
  const qreal units =
      height < 0 ? -static_cast<qreal>(height) * kPixelsPerPoint * kUnitsPerPixel : height;
  return fontPixelSize(units);
}

DetailLevel::DetailLevel(const QPainter& painter, bool on)
    : pixelsPerUnit_(on ? std::abs(painter.deviceTransform().m11())
                        : std::numeric_limits<qreal>::infinity()) {}

qreal DetailLevel::pixelsOf(const engine::Object& object) const {
  const engine::Box box = engine::FootprintOf(object);
  const qreal pen = object.type == engine::ObjectType::Line || object.look().pen_style != 5
                        ? engine::ShownPenWidth(object.look().pen_width)
                        : 0;
  const qreal side = static_cast<qreal>(std::max(box.right - box.left, box.bottom - box.top));
  return (side + pen) * pixelsPerUnit_;
}

bool DetailLevel::textTooSmall(qreal glyphUnits) const {
  return glyphUnits * pixelsPerUnit_ < kLegibleTextPixels;
}

namespace {

// The advance of each line of `text` (UTF-8, lines broken by CR LF, CR or LF), reckoned from
// its characters without laying it out: sequences of three or four bytes are the wide scripts.
template <typename Line>
void lineAdvances(std::string_view text, qreal glyph, Line line) {
  qreal advance = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      line(advance);
      advance = 0;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (const std::size_t length = engine::Utf8LeadLength(c); length >= 3) {
      advance += glyph;
    } else if (length > 0) {  // a character's first byte
      advance += glyph / 2;
    }
  }
  line(advance);
}

}  // namespace

void paintTextBars(QPainter& painter, const QRectF& box, const engine::Object& text,
                   qreal glyph) {
  const qreal lineHeight = glyph * 1.2;
  const int fits = std::max(1, static_cast<int>(std::floor(box.height() / lineHeight)));
  // The widths of the wrapped lines, as many as fit (a handful: the text is small).
  qreal widths[16];
  int lines = 0;
  const int most = std::min(fits, 16);
  lineAdvances(text.text, glyph, [&](qreal advance) {
    do {
      if (lines < most) widths[lines++] = std::min(advance, box.width());
      advance -= box.width();
    } while (advance > 0 && box.width() > 0 && lines < most);
  });
  qreal top = box.top() + std::max<qreal>(0, (box.height() - lines * lineHeight) / 2);
  const QColor grey(160, 160, 160);
  for (int i = 0; i < lines; ++i, top += lineHeight) {
    qreal left = box.left();
    if (text.look().alignment == 1) left = box.right() - widths[i];
    if (text.look().alignment == 2) left = box.left() + (box.width() - widths[i]) / 2;
    painter.fillRect(QRectF(left, top + glyph * 0.3, widths[i], glyph * 0.6), grey);
  }
}

}  // namespace flow::ui
