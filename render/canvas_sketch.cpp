// Objects a few pixels wide, sketched: at that size an ellipse, a round rectangle and a
// rectangle look alike (a diamond keeps its shape), a hatch shows as its colour, a picture as a grey box, a caption as a
// bar. Fills go straight to the device and the pens are kept from one object to the next,
// which is what makes a whole large drawing quick to paint.

#include <QPainter>
#include <algorithm>

#include "core/object_kinds.h"
#include "render/arrow_head.h"
#include "render/canvas_painter.h"
#include "render/colors.h"
#include "render/detail_level.h"
#include "render/diamond.h"
#include "render/pixel_clamp.h"

namespace flow::ui {
namespace {

using engine::Object;
using engine::ObjectType;

constexpr int kPenNone = 5;
constexpr int kHatchSolid = 6;
constexpr int kHatchNone = 7;

QRectF boxOf(const Object& object) {
  return QRectF(object.x, object.y, object.width, object.height).normalized();
}

Qt::PenStyle sketchStyle(int code) {
  switch (code) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case kPenNone: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// The colour a block's fill shows from afar: a hatch covers about half of its area.
QColor fillOf(const Object& object) {
  if (object.look().brush_hatch == kHatchNone || isTransparentColor(object.look().brush_color)) return {};
  QColor colour = resolveColor(object.look().brush_color);
  if (object.look().brush_hatch != kHatchSolid) colour.setAlphaF(colour.alphaF() / 2);
  return colour;
}

}  // namespace

const QPen& CanvasPainter::sketchPen(const QColor& color, Qt::PenStyle style) {
  const QPair<QRgb, int> key(color.rgba(), static_cast<int>(style));
  auto found = sketchPens_.find(key);
  if (found == sketchPens_.end()) {
    QPen pen(color, 0, style);  // cosmetic: one device pixel
    found = sketchPens_.insert(key, pen);
  }
  return *found;
}

void CanvasPainter::sketchObject(QPainter& painter, const Object& object, qreal pixel) {
  // A solid frame one device pixel wide as four filled strips (a filled box is what a painter
  // does fastest); a dashed or dotted one is stroked.
  const auto frame = [&](const QRectF& box, std::int64_t colour, int style) {
    if (style == kPenNone || isTransparentColor(colour)) return;
    const QColor pen = resolveColor(colour);
    if (sketchStyle(style) != Qt::SolidLine) {
      painter.setPen(sketchPen(pen, sketchStyle(style)));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(box);
      return;
    }
    const qreal across = std::min(pixel, box.width()), down = std::min(pixel, box.height());
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), down), pen);
    painter.fillRect(QRectF(box.left(), box.bottom() - down, box.width(), down), pen);
    painter.fillRect(QRectF(box.left(), box.top(), across, box.height()), pen);
    painter.fillRect(QRectF(box.right() - across, box.top(), across, box.height()), pen);
  };
  switch (object.type) {
    case ObjectType::Line: {
      if (object.look().pen_style == kPenNone || isTransparentColor(object.look().pen_color)) return;
      // An arrow head stays a filled head however small.
      if (const std::optional<QPolygonF> half = arrowHalfOf(object)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(resolveColor(object.look().pen_color));
        painter.drawPolygon(*half);
        return;
      }
      painter.setPen(sketchPen(resolveColor(object.look().pen_color), sketchStyle(object.look().pen_style)));
      painter.drawLine(kinds::is_arrow_stub(object.name)
                           ? paintedStub(object, penReach(object.look().pen_width))
                           : QLineF(QPointF(object.x1, object.y1), QPointF(object.x2, object.y2)));
      return;
    }
    case ObjectType::Text: {
      const QRectF box = boxOf(object);
      if (object.look().background_mode != 1 && !isTransparentColor(object.look().background_color))
        painter.fillRect(box, resolveColor(object.look().background_color));
      if (!object.text.empty() && !isTransparentColor(object.look().color))
        paintTextBars(painter, box, object, glyphUnits(object));
      if (object.look().border != 0) frame(box, 0, 0);
      return;
    }
    case ObjectType::Bitmap: {
      const QRectF box = boxOf(object);
      painter.fillRect(box, QColor(200, 200, 200));
      if (object.look().border != 0) frame(box, 0, 0);
      return;
    }
    case ObjectType::Ellipse:
    case ObjectType::RoundRectangle:
    case ObjectType::Rectangle: {
      const QRectF box = boxOf(object);
      const QColor fill = fillOf(object);
      const bool solidFrame = object.look().pen_style != kPenNone &&
                              sketchStyle(object.look().pen_style) == Qt::SolidLine &&
                              !isTransparentColor(object.look().pen_color);
      if (solidFrame && fill.isValid() && fill.alpha() == 255) {
        // An opaque fill inside a solid frame: the frame's colour over the whole box, the fill
        // one pixel in from its edges.
        painter.fillRect(box, resolveColor(object.look().pen_color));
        const QRectF inside = box.adjusted(pixel, pixel, -pixel, -pixel);
        if (inside.width() > 0 && inside.height() > 0) painter.fillRect(inside, fill);
        return;
      }
      if (fill.isValid()) painter.fillRect(box, fill);
      frame(box, object.look().pen_color, object.look().pen_style);
      return;
    }
    case ObjectType::Diamond: {
      // Its own shape even small: a decision stands out in the outline of a large flow.
      const QColor fill = fillOf(object);
      const engine::Style& look = object.look();
      const bool outlined = look.pen_style != kPenNone && !isTransparentColor(look.pen_color);
      painter.setPen(outlined ? sketchPen(resolveColor(look.pen_color), sketchStyle(look.pen_style))
                              : QPen(Qt::NoPen));
      painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
      painter.drawPolygon(diamondIn(boxOf(object)));
      painter.setBrush(Qt::NoBrush);
      return;
    }
    case ObjectType::Lane: {
      const QRectF box = boxOf(object);
      const QColor fill = fillOf(object);
      if (fill.isValid())
        painter.fillRect(QRectF(box.left(), box.top(),
                                std::min<qreal>(engine::kLaneHeaderWidth, box.width()), box.height()),
                         fill);
      frame(box, object.look().pen_color, object.look().pen_style);
      return;
    }
    case ObjectType::Column: return;
  }
}

}  // namespace flow::ui
