#pragma once
// Texts laid out in their boxes, only as far as the box shows them, and kept per text object
// until its text, font or size changes. A text of many megabytes then costs what the lines in
// its box cost, on the first paint and on every paint after it.

#include <QFont>
#include <QRectF>
#include <QTextLayout>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/changes.h"
#include "engine/object.h"

class QPainter;

namespace flow::ui {

// The lines of a text that fall inside a box of a given size (and the first one below it).
struct BoxedText {
  std::unique_ptr<QTextLayout> layout;
  int shownLines = 0;  // the first lines of `layout` that the box shows whole (at least one)
  // Where the box cuts the text off: its last shown line again, ending in "…" (and then shown
  // in place of that line of `layout`); null while nothing of the text is cut off.
  std::unique_ptr<QTextLayout> cutLine;
  qreal height = 0;   // of the lines shown
  bool fits = false;  // the whole text fits the box
};

// Lays `text` (UTF-8, line breaks CR LF, CR or LF) out in lines `box` wide, word-wrapped (a
// word wider than the box is broken where it reaches the edge), until the box is full. The
// box shows whole lines only; where it cuts the text, its last line ends in "…".
BoxedText layOutInBox(std::string_view text, const QFont& font, const QSizeF& box,
                      Qt::Alignment horizontal);

// What every boxed text is laid out with: its alignment, wrapped at word boundaries, a word
// wider than the box broken where it reaches the edge.
QTextOption boxedTextOption(Qt::Alignment horizontal);
// Where the next line of a boxed text begins, below a line ending at `bottomOfLast`.
qreal nextLineTop(qreal bottomOfLast, qreal leading);
// Lays out the whole of `layout` (its text, font and text option set) in lines `width` wide,
// spaced as the boxes space them; answers the height of all its lines. For a text shown whole,
// such as one being typed.
qreal layOutLines(QTextLayout& layout, qreal width);

// Draws `text` in `box`: the lines shown centred vertically, clipped to the box where a line
// is taller or wider than it.
void drawBoxedText(QPainter& painter, const BoxedText& text, const QRectF& box);

// The layouts of the text objects of one canvas, kept between paints. The keeper must hear the
// canvas's changes (forget), or it would show a text as it was.
class TextLayouts {
 public:
  const BoxedText& of(const engine::Object& object, const QFont& font, const QSizeF& box,
                      Qt::Alignment horizontal);
  void forget(const engine::Change& change);
  std::size_t size() const { return kept_.size(); }

 private:
  struct Kept {
    QFont font;
    QSizeF box;
    Qt::Alignment horizontal;
    BoxedText text;
  };
  std::unordered_map<const engine::Object*, Kept> kept_;
};

}  // namespace flow::ui
