#include "render/css_font_families.h"

#include <QStringList>

#include "render/chinese_glyphs.h"

namespace flow::ui {
namespace {

// Whether `family` may stand bare in the list: words of letters, digits, '_' and '-' (not
// begun by a digit or '-'), none of them a keyword CSS gives a meaning of its own.
bool readsBare(const QString& family) {
  static const QStringList keywords = {
      QStringLiteral("serif"),   QStringLiteral("sans-serif"), QStringLiteral("monospace"),
      QStringLiteral("cursive"), QStringLiteral("fantasy"),    QStringLiteral("system-ui"),
      QStringLiteral("inherit"), QStringLiteral("initial"),    QStringLiteral("unset"),
      QStringLiteral("default"), QStringLiteral("revert")};
  const QStringList words = family.split(QLatin1Char(' '));
  for (const QString& word : words) {
    if (word.isEmpty() || word[0].isDigit() || word[0] == QLatin1Char('-')) return false;
    if (keywords.contains(word, Qt::CaseInsensitive)) return false;
    for (const QChar c : word)
      if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))) return false;
  }
  return true;
}

// `family` as the list holds it: bare where it can be, else a CSS string in which a backslash
// and a quote are escaped and a line break (which no CSS string may hold) is a space.
QString listed(QString family) {
  if (readsBare(family)) return family;
  family.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  family.replace(QLatin1Char('\''), QLatin1String("\\'"));
  family.replace(QLatin1Char('\n'), QLatin1Char(' '));
  family.replace(QLatin1Char('\r'), QLatin1Char(' '));
  family.replace(QLatin1Char('\f'), QLatin1Char(' '));
  return QLatin1Char('\'') + family + QLatin1Char('\'');
}

}  // namespace

QString cssFontFamilies(const QFont& font) {
  QStringList list;
  for (const QString& family : withSimplifiedChinese(font).families()) list << listed(family);
  list << QStringLiteral("sans-serif");
  return list.join(QStringLiteral(", "));
}

}  // namespace flow::ui
