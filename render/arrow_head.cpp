#include "render/arrow_head.h"

#include <algorithm>
#include <cmath>

#include "render/pixel_clamp.h"

namespace flow::ui {
namespace {

// The head is about 1.4 times as wide as it is long, a little more pointed than the stored
// right angle.
constexpr qreal kHalfWidthPerLength = 0.7;
// The halves overlap this much of the half width across the axis, so that no seam of
// background shows between them where their antialiased edges meet.
constexpr qreal kOverlap = 0.1;

// The ends as the painter paints them: within the range it paints in.
QPointF startOf(const engine::Object& line) { return unitPoint(line.x1, line.y1); }
QPointF endOf(const engine::Object& line) { return unitPoint(line.x2, line.y2); }

qreal dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

// The unit direction in which the stub arrives at the tip; nothing for a stub of no length.
std::optional<QPointF> arrival(const engine::Object& stub) {
  const QPointF along = endOf(stub) - startOf(stub);
  const qreal length = std::hypot(along.x(), along.y());
  if (!(length > 0)) return std::nullopt;
  return along / length;
}

}  // namespace

std::optional<QPolygonF> arrowHeadHalf(const engine::Object& barb, const engine::Object& stub,
                                       qreal penReach) {
  const std::optional<QPointF> forward = arrival(stub);
  const QPointF tip = endOf(stub);
  if (!forward || endOf(barb) != tip) return std::nullopt;
  const QPointF normal(-forward->y(), forward->x());
  const QPointF outer = startOf(barb) - tip;
  const qreal back = -dot(outer, *forward), side = dot(outer, normal);
  if (!(back > 0) || side == 0) return std::nullopt;
  // Within the barb's outer box: back and aside by its own reach plus the pen's.
  const qreal length = back + penReach;
  const qreal halfWidth = std::min(length * kHalfWidthPerLength, std::abs(side) + penReach);
  const QPointF toSide = normal * (side > 0 ? 1.0 : -1.0);
  const QPointF base = tip - *forward * length;
  return QPolygonF({tip, base + toSide * halfWidth, base - toSide * (halfWidth * kOverlap)});
}

QLineF paintedStub(const engine::Object& stub, qreal penReach) {
  const std::optional<QPointF> forward = arrival(stub);
  if (!forward) return QLineF(startOf(stub), endOf(stub));
  const QPointF along = endOf(stub) - startOf(stub);
  const qreal length = std::hypot(along.x(), along.y());
  const qreal shortened = std::max<qreal>(0, length - (length + penReach) / 2);
  return QLineF(startOf(stub), startOf(stub) + *forward * shortened);
}

}  // namespace flow::ui
