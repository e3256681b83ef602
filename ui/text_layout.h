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
  qreal height = 0;   // of the lines laid out
  bool fits = false;  // the whole text fits the box: it is centred vertically, else cut off
};

// Lays `text` (UTF-8, line breaks CR LF, CR or LF) out in lines `box` wide, word-wrapped (a
// word wider than the box is broken where it reaches the edge), until the box is full.
BoxedText layOutInBox(std::string_view text, const QFont& font, const QSizeF& box,
                      Qt::Alignment horizontal);

// Draws `text` in `box`: centred vertically when it fits, else from the top and clipped to it.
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
