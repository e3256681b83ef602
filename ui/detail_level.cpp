#include "ui/detail_level.h"

#include <algorithm>

#include "engine/object_box.h"

namespace flow::ui {

DetailLevel::DetailLevel(const QPainter& painter)
    : pixelsPerUnit_(std::abs(painter.deviceTransform().m11())) {}

bool DetailLevel::tooSmall(const engine::Object& object) const {
  const engine::Box box = engine::FootprintOf(object);
  const qreal pen = object.type == engine::ObjectType::Line || object.pen_style != 5
                        ? std::max(object.pen_width, 0)
                        : 0;
  const qreal width = static_cast<qreal>(box.right - box.left) + pen;
  const qreal height = static_cast<qreal>(box.bottom - box.top) + pen;
  return std::max(width, height) * pixelsPerUnit_ < 1.0;
}

bool DetailLevel::textTooSmall(qreal glyphUnits) const {
  return glyphUnits * pixelsPerUnit_ < kLegibleTextPixels;
}

}  // namespace flow::ui
