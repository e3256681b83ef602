#include "ui/text_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "ui/line_breaks.h"

namespace flow::ui {
namespace {

// The first guess at how much of a text the box shows is this many times what its lines would
// hold at the font's average width; a guess that falls short is doubled until the box is full.
constexpr qreal kGuessMargin = 2;
constexpr std::size_t kSmallestGuess = 1024;
constexpr qreal kBytesPerCharacter = 4;  // the most UTF-8 takes

// Where to cut `text` near `bytes`: on a character's first byte, never between CR and LF.
std::size_t cutAt(std::string_view text, std::size_t bytes) {
  if (bytes >= text.size()) return text.size();
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  if (bytes > 0 && text[bytes - 1] == '\r' && text[bytes] == '\n') ++bytes;
  return bytes;
}


std::size_t firstGuess(const QFont& font, const QSizeF& box, std::size_t available) {
  const QFontMetricsF metrics(font);
  const qreal lines = box.height() / std::max<qreal>(1, metrics.lineSpacing()) + 2;
  const qreal perLine = box.width() / std::max<qreal>(1, metrics.averageCharWidth()) + 2;
  const qreal guess = lines * perLine * kBytesPerCharacter * kGuessMargin;
  if (!std::isfinite(guess) || guess >= static_cast<qreal>(available)) return available;
  return std::max(kSmallestGuess, static_cast<std::size_t>(guess));
}

// Lays out the first `bytes` bytes of `text`; answers whether they were enough: the box was
// filled and a further line begins below it, or they were the whole text.
bool layOutPart(std::string_view text, std::size_t bytes, const QFont& font,
                const QSizeF& box, Qt::Alignment horizontal, BoxedText& out) {
  // A text layout breaks lines at line separators; QPainter::drawText turns "\n" into them too.
  QString shown = withNewlineBreaks(std::string_view(text.data(), bytes));
  shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
  out.layout = std::make_unique<QTextLayout>(shown, font);
  QTextOption option(horizontal);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  out.layout->setTextOption(option);
  // Lines follow one another as QPainter::drawText spaces them: leading between them, each
  // line on a whole unit.
  const qreal leading = QFontMetricsF(font).leading();
  qreal height = -leading;
  qreal widest = 0;
  bool belowBox = false;
  out.layout->beginLayout();
  for (QTextLine line = out.layout->createLine(); line.isValid();
       line = out.layout->createLine()) {
    line.setLineWidth(box.width());
    height = std::ceil(height + leading);
    line.setPosition(QPointF(0, height));
    if (height >= box.height()) {
      belowBox = true;  // not shown; it proves the lines above are whole
      break;
    }
    height += line.height();
    widest = std::max(widest, line.naturalTextWidth());
  }
  out.layout->endLayout();
  const bool whole = bytes == text.size();
  out.height = std::max<qreal>(0, height);
  out.fits = whole && !belowBox && out.height <= box.height() && widest <= box.width();
  return belowBox || whole;
}

}  // namespace

BoxedText layOutInBox(std::string_view text, const QFont& font, const QSizeF& box,
                      Qt::Alignment horizontal) {
  BoxedText out;
  std::size_t bytes = cutAt(text, firstGuess(font, box, text.size()));
  while (!layOutPart(text, bytes, font, box, horizontal, out))
    bytes = cutAt(text, std::max(bytes * 2, kSmallestGuess));
  return out;
}

void drawBoxedText(QPainter& painter, const BoxedText& text, const QRectF& box) {
  if (!text.layout) return;
  painter.save();
  if (!text.fits) painter.setClipRect(box, Qt::IntersectClip);
  const qreal top = text.fits ? (box.height() - text.height) / 2 : 0;
  text.layout->draw(&painter, box.topLeft() + QPointF(0, top));
  painter.restore();
}

const BoxedText& TextLayouts::of(const engine::Object& object, const QFont& font,
                                 const QSizeF& box, Qt::Alignment horizontal) {
  auto found = kept_.find(&object);
  if (found != kept_.end() && found->second.font == font && found->second.box == box &&
      found->second.horizontal == horizontal)
    return found->second.text;
  Kept kept{font, box, horizontal, layOutInBox(object.text.view(), font, box, horizontal)};
  return kept_.insert_or_assign(&object, std::move(kept)).first->second.text;
}

void TextLayouts::forget(const engine::Change& change) {
  using Kind = engine::Change::Kind;
  switch (change.kind) {
    case Kind::Replaced: kept_.clear(); break;
    case Kind::Destroying: kept_.erase(change.object); break;
    case Kind::Changed:
      // Colours and pens leave the lines as they are; the text, the font and the box do not.
      if (change.aspects & (engine::kChangeContent | engine::kChangeStyle | engine::kChangePlace))
        kept_.erase(change.object);
      break;
    default: break;
  }
}

}  // namespace flow::ui
