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
}

void DrawingPicture::paintObject(QPainter& qpainter, CanvasPainter& painter,
                                 std::size_t index) const {
  painter.setDrawingFile(drawingFile_);  // its pictures are found beside it
  painter.paintObject(qpainter, *objects_[index].object, canvas_);
}

void DrawingPicture::paint(QPainter& qpainter, CanvasPainter& painter,
                           const QRectF& units) const {
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].bounds.intersects(units)) paintObject(qpainter, painter, i);
}

}  // namespace flow::ui
