#include "ui/window_fonts.h"

#include <QApplication>
#include <QFont>

#include "render/chinese_glyphs.h"

namespace flow::ui {

void useSimplifiedChineseInTheWindow() {
  const QStringList named = {QStringLiteral("宋体"), QStringLiteral("Arial"),
                             QApplication::font().family()};
  for (const QString& family : named) QFont::insertSubstitutions(family, simplifiedChineseFamilies());
}

}  // namespace flow::ui
