#include "ui/scroll_into_view.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ui/canvas_view.h"

namespace flow::ui {
namespace {

// Room left between the object and the edge of the view (pixels).
constexpr int kMarginPixels = 20;

// Scrolls `bar` so that low..high (pixels of the drawing) shows in a page of `page` pixels,
// moving as little as it must; an object larger than the page shows from its start.
void scrollAxis(QScrollBar* bar, double low, double high, int page) {
  const int first = static_cast<int>(std::floor(low)) - kMarginPixels;
  const int last = static_cast<int>(std::ceil(high)) + kMarginPixels;
  int value = bar->value();
  if (last - first > page || first < value) {
    value = first;
  } else if (last > value + page) {
    value = last - page;
  }
  bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

}  // namespace

bool scrollIntoView(CanvasView& view, const std::string& name) {
  const engine::Object* object = view.canvas().Find(name);
  if (!object) return false;
  QRectF units(object->x, object->y, object->width, object->height);
  if (object->type == engine::ObjectType::Line)
    units = QRectF(QPointF(object->x1, object->y1), QPointF(object->x2, object->y2)).normalized();
  view.updateDrawingArea();  // the scroll range must already reach the object
  const QWidget* port = view.viewport();
  // Pixels of the drawing at the view's scale.
  const qreal perUnit = view.zoom() / kUnitsPerPixel;
  scrollAxis(view.horizontalScrollBar(), units.left() * perUnit, units.right() * perUnit,
             port->width());
  scrollAxis(view.verticalScrollBar(), units.top() * perUnit, units.bottom() * perUnit,
             port->height());
  return true;
}

}  // namespace flow::ui
