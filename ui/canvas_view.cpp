#include "ui/canvas_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/object_kinds.h"
#include "render/canvas_painter.h"
#include "ui/block_tooltip.h"
#include "ui/cursors.h"
#include "render/pixel_clamp.h"

namespace flow::ui {
namespace {

// How close to an edge of a resizeable object a press grabs that edge, in pixels.
constexpr int kGripPixels = 3;
// How close to a line a click still hits it, in pixels, at every scale.
constexpr int kLineHitPixels = 2;
// A press moves or resizes its object only once the pointer has gone this far (pixels), so
// the small slip of a click does not push a block off its grid position.
constexpr int kDragStartPixels = 3;
// The smallest width and height a resize leaves (window units).
constexpr int kMinimumSize = 5 * kUnitsPerPixel;
// One click on a scroll bar arrow scrolls this many pixels.
constexpr int kScrollStepPixels = 20;

enum Edge { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

// The name in an answer of the engine's hit test ("<name>\t<row>").
std::string hitName(const std::string& answer) { return answer.substr(0, answer.find('\t')); }

// The box as the edge tests see it: clamped, so that their sums and differences cannot overflow.
QRect boxOf(const engine::Object& object) {
  return unitBox(object.x, object.y, object.width, object.height);
}

// Where a drag starts from, as the engine holds it: worked in 64 bits and brought back into
// the int range, so that a drag of an object at the ends of that range stays defined.
engine::Box rawBox(const engine::Object& object) {
  return engine::Box::OfSize(object.x, object.y, object.width, object.height);
}

// The box normalised (a negative size reaches left or up), as a resize leaves it.
engine::Box normalisedBox(const engine::Object& object) { return engine::FootprintOf(object); }

// Distance of `value` beyond the span [low, high] on one axis (0 inside).
int outside(int value, int low, int high) {
  return value < low ? low - value : value > high ? value - high : 0;
}

// Which edges of `box` a press at `point` grabs (0: none). Edges grab within `grip` on either
// side, but never more than a quarter of the box inwards, so a small box can still be moved.
// Corners are small targets and grab from twice as far outside.
int edgesNear(const QRect& box, const QPoint& point, int grip) {
  const int left = box.x(), right = box.x() + box.width();
  const int top = box.y(), bottom = box.y() + box.height();
  const int inX = std::min(grip, box.width() / 4), inY = std::min(grip, box.height() / 4);
  auto near = [](int value, int edge, int outward, int reach, int inward) {
    const int d = (value - edge) * outward;  // positive outside the box
    return d <= reach && d >= -inward;
  };
  const int cornerReach = 2 * grip;
  const bool cornerX = near(point.x(), left, -1, cornerReach, inX) ||
                       near(point.x(), right, 1, cornerReach, inX);
  const bool cornerY = near(point.y(), top, -1, cornerReach, inY) ||
                       near(point.y(), bottom, 1, cornerReach, inY);
  const bool besideX = outside(point.x(), left, right) <= grip;
  const bool besideY = outside(point.y(), top, bottom) <= grip;
  int edges = 0;
  if (cornerX && cornerY) {
    edges |= std::abs(point.x() - left) < std::abs(point.x() - right) ? kLeft : kRight;
    edges |= std::abs(point.y() - top) < std::abs(point.y() - bottom) ? kTop : kBottom;
    return edges;
  }
  if (besideY) {
    if (near(point.x(), left, -1, grip, inX)) edges |= kLeft;
    else if (near(point.x(), right, 1, grip, inX)) edges |= kRight;
  }
  if (besideX) {
    if (near(point.y(), top, -1, grip, inY)) edges |= kTop;
    else if (near(point.y(), bottom, 1, grip, inY)) edges |= kBottom;
  }
  return edges;
}

Qt::CursorShape resizeCursor(int edges) {
  const bool horizontal = edges & (kLeft | kRight);
  const bool vertical = edges & (kTop | kBottom);
  if (horizontal && vertical) {
    // Top left and bottom right share the falling diagonal.
    const bool falling = ((edges & kLeft) != 0) == ((edges & kTop) != 0);
    return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  }
  return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

struct EdgeHit {
  std::string name;
  int edges = 0;
  QRect box;
};

// The resizeable object whose edge lies within `grip` units of `point` (drawing units),
// searched front to back among the objects near the point. An object that can be dragged
// covers the edges of those behind it; fixed marks such as the selection handles do not.
std::optional<EdgeHit> edgeAt(const engine::Canvas& canvas, const QPoint& point, int grip) {
  std::optional<EdgeHit> found;
  const engine::Box near = engine::Box{point.x(), point.y(), point.x(), point.y()}.Widened(2 * grip);
  canvas.ForEachObjectMeeting(near, engine::Canvas::StackOrder::FrontToBack,
                              [&](const engine::Object& object) {
    if (object.type == engine::ObjectType::Line) return true;
    if (!canvas.IsPainted(object)) return true;
    const QRect box = boxOf(object);
    if (!box.adjusted(-2 * grip, -2 * grip, 2 * grip, 2 * grip).contains(point)) return true;
    if (kinds::is_lane(object.name)) {
      // A lane is sized by its lower edge only, and lets the search go on to the lanes
      // behind it: its upper edge is the lower edge of the lane above.
      if (edgesNear(box, point, grip) & kBottom) {
        found = EdgeHit{object.name, kBottom, box};
        return false;
      }
      return true;
    }
    if (object.look().resizeable) {
      if (int edges = edgesNear(box, point, grip)) {
        found = EdgeHit{object.name, edges, box};
        return false;
      }
    }
    return !((object.look().moveable || object.look().resizeable) && box.contains(point));
  });
  return found;
}

// The corner each selection handle marks (they come top left, top right, bottom left,
// bottom right).
constexpr int kHandleCorners[] = {kLeft | kTop, kRight | kTop, kLeft | kBottom, kRight | kBottom};

// A press on a selection handle grabs the corner it marks of the block it frames. A handle
// stands the same drawing distance off its corner at every scale, so zoomed in it lies
// beyond the few pixels around the corner that grab it: the block is the resizeable one
// whose marked corner lies nearest the handle, within a few handle sizes.
std::optional<EdgeHit> handleAt(const engine::Canvas& canvas, const Selection* selection,
                                const QPoint& point) {
  if (!selection || !selection->handle_frame()) return std::nullopt;
  const int handle = handle_at(*selection->handle_frame(), point.x(), point.y());
  if (handle < 0) return std::nullopt;
  const int edges = kHandleCorners[handle];
  const engine::Box square = handle_boxes(*selection->handle_frame())[static_cast<std::size_t>(handle)];
  const QRect mark = unitBox(square.left, square.top, square.right - square.left, square.bottom - square.top);
  const int reach = 3 * std::max(mark.width(), mark.height());
  const QPoint middle = mark.center();
  const engine::Box around =
      engine::Box{middle.x(), middle.y(), middle.x(), middle.y()}.Widened(reach);
  std::optional<EdgeHit> found;
  long long nearest = 0;
  canvas.ForEachObjectMeeting(around, engine::Canvas::StackOrder::FrontToBack,
                              [&](const engine::Object& object) {
    if (object.type == engine::ObjectType::Line || !object.look().resizeable) return true;
    if (!canvas.IsPainted(object)) return true;
    const QRect box = boxOf(object);
    const QPoint corner((edges & kLeft) ? box.x() : box.x() + box.width(),
                        (edges & kTop) ? box.y() : box.y() + box.height());
    const long long dx = corner.x() - middle.x(), dy = corner.y() - middle.y();
    const long long distance = dx * dx + dy * dy;
    if (distance > 1LL * reach * reach || (found && distance >= nearest)) return true;
    found = EdgeHit{object.name, edges, box};
    nearest = distance;
    return true;
  });
  return found;
}

// The edge or corner a press at `point` (drawing units) grabs: an edge within `grip`, else
// the corner of a selection handle under the point.
std::optional<EdgeHit> gripAt(const engine::Canvas& canvas, const Selection* selection,
                              const QPoint& point, int grip) {
  if (auto edge = edgeAt(canvas, point, grip)) return edge;
  return handleAt(canvas, selection, point);
}

// A handle as the window's functions drew it: a black 12 x 12 square without text or border.
engine::Object handleObject(const engine::Box& square) {
  engine::Object handle;
  handle.type = engine::ObjectType::Text;
  handle.x = static_cast<int>(square.left);
  handle.y = static_cast<int>(square.top);
  handle.width = static_cast<int>(square.right - square.left);
  handle.height = static_cast<int>(square.bottom - square.top);
  static const engine::Style look = [] {
    engine::Style black = engine::DefaultStyle(engine::ObjectType::Text);
    black.color = 0;
    black.border = 0;
    black.background_mode = 2;
    black.background_color = 0;
    return black;
  }();
  handle.style = &look;
  return handle;
}

QPoint pixelOf(const QMouseEvent* event) {
  const QPointF position = event->position();
  return QPoint(static_cast<int>(std::floor(position.x())),
                static_cast<int>(std::floor(position.y())));
}

}  // namespace

struct CanvasView::State {
  CanvasPainter painter;
  int subscription = -1;
  int changeSubscription = -1;
  QPixmap frame;  // the last frame painted from the engine, shown again while redraw is off
  int framesPainted = 0;
  bool drawingAreaPending = false;
  QSize drawingSize{kMinimumDrawingWidth, kMinimumDrawingHeight};

  std::string pointer;  // the engine pointer name the cursor shows
  int hoverEdges = -1;  // edges whose resize cursor shows; -1 before the first hover

  enum class Drag { None, Move, Resize } drag = Drag::None;
  bool dragStarted = false;  // the pointer has left the press point
  std::string target;
  int edges = 0;
  QPoint pressPixel;
  engine::Box startBox;
};

CanvasView::CanvasView(engine::Canvas& canvas, QWidget* parent)
    : QAbstractScrollArea(parent), canvas_(canvas), state_(new State) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setSingleStep(kScrollStepPixels);
  verticalScrollBar()->setSingleStep(kScrollStepPixels);
  // The frame is painted whole on every paint; the viewport needs no background of its own.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  viewport()->grabGesture(Qt::PinchGesture);
  state_->subscription = canvas_.Subscribe([this] { onCanvasChanged(); });
  // The painter keeps each text's layout, and hears of every change that makes one stale.
  state_->painter.keepTextLayouts(true);
  state_->changeSubscription = canvas_.SubscribeChanges([this](const engine::Change& change) {
    state_->painter.noteChange(change);
    noteTypedChange(change);
  });
  state_->pointer = canvas_.Pointer();
  viewport()->setCursor(cursorForPointer(state_->pointer));
  updateDrawingArea();
}

CanvasView::~CanvasView() {
  showSelection(nullptr, nullptr);
  canvas_.Unsubscribe(state_->subscription);
  canvas_.Unsubscribe(state_->changeSubscription);
  delete state_;
}

void CanvasView::showSelection(Selection* selection, const FlowModel* model) {
  if (selection_) selection_->unsubscribe(selectionSubscription_);
  selection_ = selection;
  model_ = model;
  if (selection_) selectionSubscription_ = selection_->subscribe([this] {
    viewport()->update();
    // What typing would edit may have changed with the selection.
    tellInputMethod();
  });
  viewport()->update();
}

int CanvasView::framesPainted() const { return state_->framesPainted; }

void CanvasView::setDrawingFile(const std::string& drawingFile) {
  state_->painter.setDrawingFile(drawingFile);
  viewport()->update();
}

QSize CanvasView::drawingSize() const { return state_->drawingSize; }

// ---- Engine changes ------------------------------------------------------------------------

void CanvasView::onCanvasChanged() {
  if (canvas_.Pointer() != state_->pointer) {
    state_->pointer = canvas_.Pointer();
    state_->hoverEdges = -1;
    viewport()->setCursor(cursorForPointer(state_->pointer));
  }
  // While redraw is off nothing is requested; switching it on is a change too and brings
  // the one repaint.
  if (!canvas_.RedrawEnabled()) return;
  viewport()->update();
  scheduleDrawingAreaUpdate();
  if (editor_) tellInputMethod();
}

// Many changes arrive in one burst (a connector is a dozen commands); the drawing area is
// measured once after them.
void CanvasView::scheduleDrawingAreaUpdate() {
  if (state_->drawingAreaPending) return;
  state_->drawingAreaPending = true;
  QTimer::singleShot(0, this, [this] { updateDrawingArea(); });
}

void CanvasView::updateDrawingArea() {
  state_->drawingAreaPending = false;
  const QRectF extent = CanvasPainter::extent(canvas_);
  // Coordinates near the ends of int would overflow the pixel range of the scroll bars.
  auto reach = [](qreal edge, int minimum) {
    return static_cast<int>(std::clamp<qreal>(std::ceil(edge), minimum, kUnitLimit));
  };
  const int width = reach(extent.right(), kMinimumDrawingWidth);
  const int height = reach(extent.bottom(), kMinimumDrawingHeight);
  state_->drawingSize = QSize(width, height);
  updateScrollRanges();
  // A range that shrank below the position has scrolled the view back.
  takeScrollFromBars();
  // A replaced canvas (new drawing, opened file) starts at its own scroll position; the
  // scroll bars are what the user sees, so the engine is told again.
  sendScrollPosition();
}

void CanvasView::sendScrollPosition() {
  const int horizontal = scale_.scroll().x();
  const int vertical = scale_.scroll().y();
  if (canvas_.HorizontalScrollPosition() != horizontal ||
      canvas_.VerticalScrollPosition() != vertical)
    canvas_.SetScrollPosition(horizontal, vertical);
}

// ---- Painting ------------------------------------------------------------------------------------

void CanvasView::paintEvent(QPaintEvent* event) {
  const qreal ratio = viewport()->devicePixelRatioF();
  const QSize devicePixels = viewport()->size() * ratio;
  const bool stale = state_->frame.size() != devicePixels ||
                     !qFuzzyCompare(state_->frame.devicePixelRatioF(), ratio);
  if (canvas_.RedrawEnabled() || state_->frame.isNull()) {
    if (stale) {
      state_->frame = QPixmap(devicePixels);
      state_->frame.setDevicePixelRatio(ratio);
      renderFrame(viewport()->rect());
    } else {
      renderFrame(event->rect());
    }
  }
  QPainter out(viewport());
  out.setClipRegion(event->region());
  if (stale) out.fillRect(event->rect(), Qt::white);  // resized while redraw is off
  out.drawPixmap(0, 0, state_->frame);
  paintTyping(out);
}

void CanvasView::renderFrame(const QRect& dirty) {
  QPainter painter(&state_->frame);
  painter.setClipRect(dirty);
  painter.fillRect(dirty, Qt::white);
  if (!canvas_.RedrawEnabled()) return;  // the very first frame while redraw is off: empty
  const QPointF scroll(scale_.scroll());
  CanvasPainter::beginUnits(painter, scroll, scale_.zoom());
  // Zoomed out, a whole large drawing paints within a frame; at full size and larger every
  // object is painted whole, as in a picture of the drawing.
  state_->painter.setLevelsOfDetail(scale_.zoom() < 1.0f);
  const QRectF exposed(scale_.exactDrawingPoint(dirty.topLeft()),
                       QSizeF(dirty.size()) * (kUnitsPerPixel / scale_.zoom()));
  Highlight highlight;
  if (selection_ && model_) {
    const Selection::Shown shown = selection_->shown(*model_);
    highlight.texts.insert(shown.texts.begin(), shown.texts.end());
    highlight.lines.insert(shown.lines.begin(), shown.lines.end());
  }
  state_->painter.setHighlight(&highlight);
  state_->painter.setTypedOver(typed_ ? canvas_.Find(typed_->object) : nullptr);
  state_->painter.paint(painter, canvas_, exposed);
  state_->painter.setTypedOver(nullptr);
  state_->painter.setHighlight(nullptr);
  paintHandles(painter);
  ++state_->framesPainted;
}

void CanvasView::paintHandles(QPainter& painter) {
  if (!selection_ || !selection_->handle_frame()) return;
  for (const engine::Box& square : handle_boxes(*selection_->handle_frame()))
    state_->painter.paintObject(painter, handleObject(square));
}

// ---- Geometry and scrolling ------------------------------------------------------------------------

void CanvasView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateDrawingArea();
  placeScaleLabel();
}

void CanvasView::scrollContentsBy(int, int) {
  if (!settingScroll_) takeScrollFromBars();
  sendScrollPosition();
  viewport()->update();
  if (editor_) tellInputMethod();  // the cursor moved on the screen
}

// ---- Mouse ---------------------------------------------------------------------------------------

// The pointer in window units, which the designer divides by its zoom and adds the scroll
// position to; and the point that gives, with a line tolerance of a few screen pixels, for
// the engine's hit test.
void CanvasView::setPointerPosition(const QPoint& pixel) {
  const QPoint units = ViewScale::pointerUnits(pixel);
  canvas_.SetPointerPosition(units.x(), units.y());
  const QPoint point = drawingPoint(pixel);
  canvas_.SetPointerTarget(point.x(), point.y(), scale_.unitsOf(kLineHitPixels));
}

QPoint CanvasView::drawingPoint(const QPoint& pixel) const { return scale_.drawingPoint(pixel); }

void CanvasView::mousePressEvent(QMouseEvent* event) {
  const QPoint pixel = pixelOf(event);
  event->accept();
  if (pressWhileTyping(event)) return;
  if (event->button() == Qt::LeftButton) {
    setPointerPosition(pixel);
    holdEdgeAtPointer(pixel);
    emit clicked();
    // A block placed or selected by the click may be typed on (no highlight may tell).
    tellInputMethod();
    // The click handler may have created or selected objects: the drag target comes from
    // what the engine holds now.
    beginDrag(pixel);
  } else if (event->button() == Qt::RightButton) {
    setPointerPosition(pixel);
    emit rightButtonDown();
  }
}

void CanvasView::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (doubleClickWhileTyping(event)) return;
  if (event->button() != Qt::LeftButton) return;
  state_->drag = State::Drag::None;
  setPointerPosition(pixelOf(event));
  emit doubleClicked();
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pixel = pixelOf(event);
  event->accept();
  emit pointerMoved(drawingPoint(pixel));
  if (dragWhileTyping(event)) return;
  if (state_->drag != State::Drag::None && (event->buttons() & Qt::LeftButton)) {
    continueDrag(pixel);
    return;
  }
  if (event->buttons() == Qt::NoButton) updateCursor(pixel);
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pixel = pixelOf(event);
  event->accept();
  if (releaseWhileTyping(event)) return;
  if (event->button() != Qt::LeftButton) return;
  if (state_->drag != State::Drag::None) continueDrag(pixel);
  state_->drag = State::Drag::None;
  setPointerPosition(pixel);
  emit leftButtonUp();
  updateCursor(pixel);
}

// A press on a resize edge, or a selection handle at a corner, resizes that object: the click
// must select it too, so that the follow-up of the release fits its caption, redraws its
// connectors and frames it with handles. The edge may lie just outside the object, where the
// hit test finds the background or a handle, so the engine is told which object is held.
void CanvasView::holdEdgeAtPointer(const QPoint& pixel) {
  // An armed tool turns presses into picks, not drags.
  if (!canvas_.Pointer().empty()) return;
  if (auto edge = gripAt(canvas_, selection_, drawingPoint(pixel), scale_.unitsOf(kGripPixels)))
    canvas_.HoldAtPointer(edge->name);
}

void CanvasView::beginDrag(const QPoint& pixel) {
  state_->drag = State::Drag::None;
  state_->dragStarted = false;
  // An armed tool turns presses into picks, not drags.
  if (!canvas_.Pointer().empty()) return;
  const QPoint point = drawingPoint(pixel);
  state_->pressPixel = pixel;
  if (auto edge = gripAt(canvas_, selection_, point, scale_.unitsOf(kGripPixels))) {
    state_->drag = State::Drag::Resize;
    state_->target = edge->name;
    state_->edges = edge->edges;
    if (const engine::Object* object = canvas_.Find(edge->name))
      state_->startBox = normalisedBox(*object);
    return;
  }
  const engine::Object* hit = canvas_.Find(hitName(canvas_.ObjectAt(point.x(), point.y())));
  // Connectors are drawn not moveable; lines are never dragged here either way.
  if (!hit || !hit->look().moveable || hit->type == engine::ObjectType::Line) return;
  state_->drag = State::Drag::Move;
  state_->target = hit->name;
  state_->startBox = rawBox(*hit);
}

void CanvasView::continueDrag(const QPoint& pixel) {
  const engine::Object* object = canvas_.Find(state_->target);
  if (!object) {  // removed meanwhile
    state_->drag = State::Drag::None;
    return;
  }
  if (!state_->dragStarted) {
    if ((pixel - state_->pressPixel).manhattanLength() < kDragStartPixels) return;
    state_->dragStarted = true;
  }
  const QPoint delta = scale_.unitsOf(pixel - state_->pressPixel);
  const engine::Box start = state_->startBox;
  long long x = start.left, y = start.top, width = start.Width(), height = start.Height();
  if (state_->drag == State::Drag::Move) {
    // Lanes are bands across the drawing: dragged by the header, they go up or down only.
    if (!kinds::is_lane(state_->target)) x += delta.x();
    y += delta.y();
  } else {
    const long long right = start.right;
    const long long bottom = start.bottom;
    if (state_->edges & kLeft) {
      x = std::min<long long>(start.left + delta.x(), right - kMinimumSize);
      width = right - x;
    }
    if (state_->edges & kRight) width = std::max<long long>(kMinimumSize, start.Width() + delta.x());
    if (state_->edges & kTop) {
      y = std::min<long long>(start.top + delta.y(), bottom - kMinimumSize);
      height = bottom - y;
    }
    if (state_->edges & kBottom)
      height = std::max<long long>(kMinimumSize, start.Height() + delta.y());
  }
  std::string command;
  auto assign = [&](const char* property, long long wanted, int current) {
    const int value = saturateInt(wanted);
    if (value == current) return;
    command += state_->target + "." + property + "=" + std::to_string(value) + " ";
  };
  assign("x", x, object->x);
  assign("y", y, object->y);
  assign("width", width, object->width);
  assign("height", height, object->height);
  if (!command.empty()) canvas_.Modify(command);
}

void CanvasView::showBlockTip(const QPoint& pixel, const QPoint& globalPixel) {
  const QPoint point = drawingPoint(pixel);
  const auto tip = blockTipOf(
      canvas_, hitName(canvas_.ObjectAt(point.x(), point.y(), scale_.unitsOf(kLineHitPixels))));
  if (!tip) {
    QToolTip::hideText();
    return;
  }
  // The tip goes when the pointer leaves the object it names, whatever the scale.
  QToolTip::showText(globalPixel, tip->text, viewport(), scale_.pixelBox(tip->box));
}

void CanvasView::markHoverUnknown() { state_->hoverEdges = -1; }

void CanvasView::updateCursor(const QPoint& pixel) {
  if (!state_->pointer.empty()) return;  // a tool's cursor shows until the tool is done
  const auto edge = gripAt(canvas_, selection_, drawingPoint(pixel), scale_.unitsOf(kGripPixels));
  const int edges = edge ? edge->edges : 0;
  if (edges == state_->hoverEdges) return;
  state_->hoverEdges = edges;
  viewport()->setCursor(edges ? QCursor(resizeCursor(edges)) : cursorForPointer(""));
}

}  // namespace flow::ui
