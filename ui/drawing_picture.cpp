#include "ui/drawing_picture.h"

#include <string_view>
#include <unordered_map>

#include "canvas/object_kinds.h"
#include "ui/canvas_painter.h"

namespace flow::ui {

DrawingPicture::DrawingPicture(const engine::Canvas& canvas, const PictureRequest& request)
    : canvas_(canvas), ownColors_(request.own_colors) {
  std::unordered_map<std::string_view, int> ownColorOf;
  for (std::size_t i = 0; i < ownColors_.size(); ++i)
    ownColorOf.emplace(ownColors_[i].object, static_cast<int>(i));
  for (const engine::Object* object : canvas.StackingOrder()) {
    if (!CanvasPainter::isPainted(canvas, *object) || kinds::is_view_furniture(object->name))
      continue;
    const auto own = ownColorOf.find(object->name);
    Shown shown{object, CanvasPainter::bounds(*object), own == ownColorOf.end() ? -1 : own->second};
    extent_ |= shown.bounds;
    objects_.push_back(shown);
  }
}

void DrawingPicture::paintObject(QPainter& qpainter, CanvasPainter& painter,
                                 std::size_t index) const {
  const Shown& shown = objects_[index];
  if (shown.ownColor < 0) {
    painter.paintObject(qpainter, *shown.object, canvas_);
    return;
  }
  const PictureRequest::OwnColor& own = ownColors_[static_cast<std::size_t>(shown.ownColor)];
  engine::Object object = *shown.object;
  (own.pen ? object.pen_color : object.color) = own.color;
  painter.paintObject(qpainter, object, canvas_);
}

void DrawingPicture::paint(QPainter& qpainter, CanvasPainter& painter,
                           const QRectF& units) const {
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].bounds.intersects(units)) paintObject(qpainter, painter, i);
}

}  // namespace flow::ui
