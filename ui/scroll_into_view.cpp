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

// The position of `bar` nearest its own that shows low..high (pixels of the drawing, margin
// included) within rows from..to of the page, or -1 when no position of the bar does.
int positionWithin(const QScrollBar* bar, int low, int high, int from, int to) {
  const int lowest = std::max(high - to, bar->minimum());
  const int highest = std::min(low - from, bar->maximum());
  if (lowest > highest) return -1;
  return std::clamp(bar->value(), lowest, highest);
}

// Where `covered` hides the object's columns, the object goes to the free rows above or below
// it (the nearer position of the two); answers false when it fits in neither.
bool scrollBeside(QScrollBar* bar, double low, double high, int page, const QRect& covered) {
  const int first = static_cast<int>(std::floor(low)) - kMarginPixels;
  const int last = static_cast<int>(std::ceil(high)) + kMarginPixels;
  const int above = positionWithin(bar, first, last, 0, covered.top());
  const int below = positionWithin(bar, first, last, covered.bottom() + 1, page);
  if (above < 0 && below < 0) return false;
  const bool aboveIsNearer =
      below < 0 || (above >= 0 && std::abs(above - bar->value()) <= std::abs(below - bar->value()));
  bar->setValue(aboveIsNearer ? above : below);
  return true;
}

}  // namespace

bool scrollIntoView(CanvasView& view, const std::string& name, const QRect& covered) {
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
  // The object's columns on the page, now that the view has scrolled sideways.
  const int shift = view.horizontalScrollBar()->value();
  const bool hidden = !covered.isEmpty() && units.right() * perUnit - shift >= covered.left() &&
                      units.left() * perUnit - shift <= covered.right();
  if (hidden && scrollBeside(view.verticalScrollBar(), units.top() * perUnit,
                             units.bottom() * perUnit, port->height(), covered))
    return true;
  scrollAxis(view.verticalScrollBar(), units.top() * perUnit, units.bottom() * perUnit,
             port->height());
  return true;
}

}  // namespace flow::ui
