// The labels of connectors (their conditions): each on a small white ground at the middle of
// its connector's longest leg, over the drawing, in window units so that it scales with the
// zoom. Where the ground goes is the core's (core/connector_label.h), which a click also
// asks; the ground grows only where the font draws the text wider than estimated there.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "core/connector_label.h"
#include "core/connector_tag.h"
#include "render/canvas_painter.h"
#include "render/detail_level.h"

namespace flow::ui {
namespace {

using engine::Object;

QFont labelFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(kLabelFontUnits);
  return font;
}

QRectF toRect(const engine::Box& box) {
  return QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
}

// The ground for `place`: the estimated one, widened to what the font draws.
QRectF groundOf(const LabelPlace& place, const QFontMetricsF& metrics) {
  QRectF ground = toRect(place.ground);
  qreal widest = 0;
  for (const std::string& line : place.lines)
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
  const qreal half = widest / 2 + kLabelPaddingUnits;
  if (half > ground.width() / 2) ground.setLeft(place.x - half), ground.setRight(place.x + half);
  return ground;
}

}  // namespace

QRectF CanvasPainter::labelGround(const engine::Canvas& canvas, const Object& firstSegment) {
  const std::optional<LabelPlace> place = label_place(canvas, firstSegment);
  if (!place) return {};
  return groundOf(*place, QFontMetricsF(labelFont()));
}

void CanvasPainter::paintLabel(QPainter& painter, const engine::Canvas& canvas, const Object& firstSegment) {
  const std::optional<LabelPlace> place = label_place(canvas, firstSegment);
  if (!place) return;
  const QFont font = labelFont();
  paintLabelAt(painter, *place, groundOf(*place, QFontMetricsF(font)), font,
               highlight_ && highlight_->lines.count(&firstSegment) != 0);
}

void CanvasPainter::paintLabelAt(QPainter& painter, const LabelPlace& place, const QRectF& ground,
                                 const QFont& font, bool highlighted) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRect(ground);
  painter.setFont(font);
  painter.setPen(QColor(highlighted ? Qt::red : Qt::black));
  const qreal top = place.y - qreal(place.lines.size()) * kLabelLineUnits / 2;
  for (std::size_t i = 0; i < place.lines.size(); ++i) {
    const QRectF line(ground.left(), top + qreal(i) * kLabelLineUnits, ground.width(), kLabelLineUnits);
    painter.drawText(line, Qt::AlignCenter, QString::fromStdString(place.lines[i]));
  }
  painter.setBrush(Qt::NoBrush);
}

int CanvasPainter::paintLabels(QPainter& painter, const engine::Canvas& canvas,
                               const QRectF& exposedUnits, const DetailLevel& detail) {
  // Too small to read, a label is left out: at that scale the diamond and the lines say more.
  if (detail.textTooSmall(kLabelFontUnits)) return 0;
  const QFont font = labelFont();
  const QFontMetricsF metrics(font);
  int painted = 0;
  const engine::Box area{static_cast<std::int64_t>(std::floor(exposedUnits.left())) - kLabelReachUnits,
                         static_cast<std::int64_t>(std::floor(exposedUnits.top())) - kLabelReachUnits,
                         static_cast<std::int64_t>(std::ceil(exposedUnits.right())) + kLabelReachUnits,
                         static_cast<std::int64_t>(std::ceil(exposedUnits.bottom())) + kLabelReachUnits};
  canvas.ForEachObjectMeeting(area, engine::Canvas::StackOrder::BackToFront, [&](const Object& leg) {
    if (leg.type != engine::ObjectType::Line || !canvas.IsPainted(leg)) return true;
    const Object* first = canvas.Find(segment_name(connector_number(leg.name), 0));
    // A condition being typed over shows in its editor alone.
    if (!first || first->look().label.empty() || first == typedOver_) return true;
    const std::optional<LabelPlace> place = label_place(canvas, *first);
    // Painted once, from the leg it sits on.
    if (!place || place->leg != &leg) return true;
    const QRectF ground = groundOf(*place, metrics);
    if (!ground.intersects(exposedUnits)) return true;
    paintLabelAt(painter, *place, ground, font, highlight_ && highlight_->lines.count(first) != 0);
    ++painted;
    return true;
  });
  return painted;
}

}  // namespace flow::ui
