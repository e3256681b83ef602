#include "ui/cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cctype>
#include <string>

namespace flow::ui {
namespace {

constexpr int kSize = 32;

// Draws `shape` twice: a white halo so the pointer shows on dark fills, then black on top.
template <typename Draw>
QPixmap outlinedPixmap(Draw shape) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
  p.setBrush(Qt::white);
  shape(p);
  p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
  p.setBrush(Qt::black);
  shape(p);
  return pixmap;
}

// I-beam with a small plus at its lower right: "place a block or text here".
QCursor textCursor() {
  QPixmap pixmap = outlinedPixmap([](QPainter& p) {
    p.drawLine(12, 4, 12, 24);  // stem
    p.drawLine(9, 4, 15, 4);    // top serif
    p.drawLine(9, 24, 15, 24);  // bottom serif
    p.drawLine(20, 22, 28, 22);  // plus
    p.drawLine(24, 18, 24, 26);
  });
  return QCursor(pixmap, 12, 14);
}

// Crosshair with a small arrow in its upper right corner; `second` marks picking the end
// object: the arrow is filled and a "2" stands beside it.
QCursor joinCursor(bool second) {
  QPixmap pixmap = outlinedPixmap([second](QPainter& p) {
    p.drawLine(10, 2, 10, 18);  // crosshair
    p.drawLine(2, 10, 18, 10);
    p.drawLine(16, 14, 27, 3);  // arrow shaft
    if (second) {
      QPolygon head;
      head << QPoint(28, 2) << QPoint(20, 3) << QPoint(27, 10);
      p.drawPolygon(head);
      QPainterPath two;  // a small "2" drawn as strokes
      two.moveTo(19, 20);
      two.lineTo(22, 18);
      two.lineTo(25, 20);
      two.lineTo(19, 28);
      two.lineTo(26, 28);
      p.setBrush(Qt::NoBrush);
      p.drawPath(two);
    } else {
      p.drawLine(27, 3, 21, 3);  // open head
      p.drawLine(27, 3, 27, 9);
    }
  });
  return QCursor(pixmap, 10, 10);
}

}  // namespace

QCursor cursorForPointer(std::string_view pointerName) {
  std::string name(pointerName);  // cursor file names are not case-sensitive
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name == "text.cur") {
    static const QCursor cursor = textCursor();
    return cursor;
  }
  if (name == "join1.cur") {
    static const QCursor cursor = joinCursor(false);
    return cursor;
  }
  if (name == "join2.cur") {
    static const QCursor cursor = joinCursor(true);
    return cursor;
  }
  return QCursor(Qt::ArrowCursor);
}

}  // namespace flow::ui
