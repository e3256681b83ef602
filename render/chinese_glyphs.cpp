#include "render/chinese_glyphs.h"

namespace flow::ui {

const QStringList& simplifiedChineseFamilies() {
  // Noto's and Adobe's names for the same design, then the older free families; a family
  // that is not installed is passed over.
  static const QStringList families = {
      QStringLiteral("Noto Sans CJK SC"),    QStringLiteral("Source Han Sans SC"),
      QStringLiteral("Source Han Sans CN"),  QStringLiteral("Noto Serif CJK SC"),
      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"),
  };
  return families;
}

QFont withSimplifiedChinese(QFont font) {
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  for (const QString& family : simplifiedChineseFamilies())
    if (!families.contains(family)) families << family;
  font.setFamilies(families);
  return font;
}

}  // namespace flow::ui
