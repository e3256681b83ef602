#pragma once
// A diamond drawn in a box: its corners are the middles of the box's sides, where the
// connectors' anchors lie, so a connector ends on its outline.

#include <QPolygonF>
#include <QRectF>

namespace flow::ui {

inline QPolygonF diamondIn(const QRectF& box) {
  const QPointF centre = box.center();
  return QPolygonF({QPointF(centre.x(), box.top()), QPointF(box.right(), centre.y()),
                    QPointF(centre.x(), box.bottom()), QPointF(box.left(), centre.y())});
}

}  // namespace flow::ui
