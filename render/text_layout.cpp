#include "render/text_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/utf8.h"
#include "render/line_breaks.h"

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
  bytes = engine::Utf8CharStart(text, bytes);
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

// `text` laid out as one line `width` wide at `position`, aligned as the box aligns its lines.
std::unique_ptr<QTextLayout> oneLine(const QString& text, const QFont& font, qreal width,
                                     Qt::Alignment horizontal, QPointF position) {
  auto layout = std::make_unique<QTextLayout>(text, font);
  QTextOption option(horizontal);
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  line.setLineWidth(width);
  line.setPosition(position);
  layout->endLayout();
  return layout;
}

// The text after the first `shown` lines of `layout` holds something to see.
bool inkAfter(const QTextLayout& layout, int shown) {
  const QTextLine last = layout.lineAt(shown - 1);
  const QString& text = layout.text();
  for (qsizetype i = last.textStart() + last.textLength(); i < text.size(); ++i)
    if (!text.at(i).isSpace()) return true;
  return false;
}

// The line `index` of `layout` as the last line of a text cut off after it: as much of it
// as fits `width` together with "…", where Qt's own layout measures it.
std::unique_ptr<QTextLayout> endingWithEllipsis(const QTextLayout& layout, int index,
                                                const QFont& font, qreal width,
                                                Qt::Alignment horizontal) {
  const QTextLine line = layout.lineAt(index);
  QString kept = layout.text().mid(line.textStart(), line.textLength());
  // The blank where the line wrapped, or its line break, would stand between text and "…".
  while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
  const QString ellipsis(QChar(0x2026));
  const QPointF position = line.position();
  std::unique_ptr<QTextLayout> ending =
      oneLine(kept + ellipsis, font, width, horizontal, position);
  while (!kept.isEmpty() && ending->lineAt(0).naturalTextWidth() > width) {
    // Whole characters go, never half of a pair that makes one.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, kept);
    characters.toEnd();
    kept.truncate(std::max<qsizetype>(0, characters.toPreviousBoundary()));
    ending = oneLine(kept + ellipsis, font, width, horizontal, position);
  }
  return ending;
}

// Lays out the first `bytes` bytes of `text`; answers whether they were enough: the box was
// filled and a further line begins below it, or they were the whole text.
bool layOutPart(std::string_view text, std::size_t bytes, const QFont& font,
                const QSizeF& box, Qt::Alignment horizontal, BoxedText& out) {
  // A text layout breaks lines at line separators; QPainter::drawText turns "\n" into them too.
  QString shown = withNewlineBreaks(std::string_view(text.data(), bytes));
  shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
  out.layout = std::make_unique<QTextLayout>(shown, font);
  out.layout->setTextOption(boxedTextOption(horizontal));
  const qreal leading = QFontMetricsF(font).leading();
  qreal height = -leading;
  qreal widest = 0;
  bool belowBox = false;
  out.shownLines = 0;
  out.height = 0;
  out.layout->beginLayout();
  for (QTextLine line = out.layout->createLine(); line.isValid();
       line = out.layout->createLine()) {
    line.setLineWidth(box.width());
    height = nextLineTop(height, leading);
    line.setPosition(QPointF(0, height));
    if (height >= box.height()) {
      belowBox = true;  // not shown; it proves the lines above are whole
      break;
    }
    height += line.height();
    widest = std::max(widest, line.naturalTextWidth());
    if (height <= box.height()) {
      out.shownLines = line.lineNumber() + 1;
      out.height = height;
    }
  }
  out.layout->endLayout();
  const bool whole = bytes == text.size();
  if (out.shownLines == 0 && out.layout->lineCount() > 0) {
    // A box lower than one line shows the top of its first line.
    out.shownLines = 1;
    out.height = out.layout->lineAt(0).height();
  }
  const bool allShown = whole && out.shownLines == out.layout->lineCount();
  out.fits = allShown && widest <= box.width();
  out.cutLine.reset();
  if (!allShown && out.shownLines > 0 && (!whole || inkAfter(*out.layout, out.shownLines)))
    out.cutLine =
        endingWithEllipsis(*out.layout, out.shownLines - 1, font, box.width(), horizontal);
  return belowBox || whole;
}

}  // namespace

QTextOption boxedTextOption(Qt::Alignment horizontal) {
  QTextOption option(horizontal);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

// Lines follow one another as QPainter::drawText spaces them: leading between them, each line
// on a whole unit.
qreal nextLineTop(qreal bottomOfLast, qreal leading) { return std::ceil(bottomOfLast + leading); }

qreal layOutLines(QTextLayout& layout, qreal width) {
  const qreal leading = QFontMetricsF(layout.font()).leading();
  qreal height = -leading;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    height = nextLineTop(height, leading);
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return std::max<qreal>(0, height);
}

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
  const qreal top = std::max<qreal>(0, (box.height() - text.height) / 2);
  const QPointF origin = box.topLeft() + QPointF(0, top);
  const int whole = text.cutLine ? text.shownLines - 1 : text.shownLines;
  for (int i = 0; i < whole; ++i) text.layout->lineAt(i).draw(&painter, origin);
  if (text.cutLine) text.cutLine->draw(&painter, origin);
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
