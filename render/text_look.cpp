#include "render/text_look.h"

#include <QString>
#include <algorithm>

#include "render/chinese_glyphs.h"
#include "render/detail_level.h"

namespace flow::ui {

QFont textFont(const engine::Object& object) {
  QFont font(QString::fromStdString(object.look().font_face));
  font.setPixelSize(glyphUnits(object));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(object.look().font_weight > 0 ? object.look().font_weight : 400, 1, 1000)));
  font.setItalic(object.look().font_italic);
  font.setUnderline(object.look().font_underline);
  font.setStrikeOut(object.look().font_strikethrough);
  // Hinting is for one size; the text is laid out in units and scaled down.
  font.setHintingPreference(QFont::PreferNoHinting);
  return withSimplifiedChinese(font);
}

Qt::Alignment textAlignment(int code) {
  switch (code) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

}  // namespace flow::ui
