#include "render/drawing_picture.h"

#include <utility>

#include "core/object_kinds.h"
#include "render/canvas_painter.h"

namespace flow::ui {

DrawingPicture::DrawingPicture(const engine::Canvas& canvas, std::string drawingFile)
    : canvas_(canvas), drawingFile_(std::move(drawingFile)) {
  for (const engine::Object* object : canvas.StackingOrder()) {
    if (!CanvasPainter::isPainted(canvas, *object) || kinds::is_view_furniture(object->name))
      continue;
    Shown shown{object, CanvasPainter::bounds(*object)};
    extent_ |= shown.bounds;
    objects_.push_back(shown);
  }
  // Labels lie over everything, as on the screen.
  const std::size_t drawn = objects_.size();
  for (std::size_t i = 0; i < drawn; ++i) {
    const engine::Object& object = *objects_[i].object;
    if (object.type != engine::ObjectType::Line || object.look().label.empty()) continue;
    const QRectF ground = CanvasPainter::labelGround(canvas, object);
    if (ground.isEmpty()) continue;
    extent_ |= ground;
    objects_.push_back({&object, ground, true});
  }
}

void DrawingPicture::paintObject(QPainter& qpainter, CanvasPainter& painter,
                                 std::size_t index) const {
  painter.setDrawingFile(drawingFile_);  // its pictures are found beside it
  const Shown& shown = objects_[index];
  if (shown.label) {
    painter.paintLabel(qpainter, canvas_, *shown.object);
  } else {
    painter.paintObject(qpainter, *shown.object, canvas_);
  }
}

void DrawingPicture::paint(QPainter& qpainter, CanvasPainter& painter,
                           const QRectF& units) const {
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].bounds.intersects(units)) paintObject(qpainter, painter, i);
}

}  // namespace flow::ui
