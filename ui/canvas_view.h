#pragma once
// The canvas control dw_drawing on screen: paints the engine's objects, scrolls over the
// drawing area, turns mouse input into the engine's pointer position, drags and resizes
// moveable objects, and reports the canvas events as signals (the main window connects them
// to the designer).

#include <QAbstractScrollArea>

#include "engine/canvas.h"

namespace flow::ui {

// Window units per logical pixel, on both axes.
constexpr int kUnitsPerPixel = 4;

class CanvasPainter;

class CanvasView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CanvasView(engine::Canvas& canvas, QWidget* parent = nullptr);
  ~CanvasView() override;

  engine::Canvas& canvas() { return canvas_; }

  // How many frames have been painted from the engine's objects (not counting repeats of the
  // last frame while the engine's redraw is off).
  int framesPainted() const;
  // The drawing area the scroll bars cover, in window units.
  QSize drawingSize() const;
  // Brings the scroll ranges up to date with the engine's objects now; changes of the engine
  // otherwise do it once the event loop runs.
  void updateDrawingArea();

 signals:
  void clicked();          // left press (after the engine's pointer is set)
  void doubleClicked();    // left double click
  void rightButtonDown();  // right press
  void leftButtonUp();     // left release

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void onCanvasChanged();
  void scheduleDrawingAreaUpdate();
  void renderFrame(const QRect& dirty);
  void sendScrollPosition();
  void setPointerPosition(const QPoint& pixel);
  QPoint drawingPoint(const QPoint& pixel) const;
  void holdEdgeAtPointer(const QPoint& pixel);
  void beginDrag(const QPoint& pixel);
  void continueDrag(const QPoint& pixel);
  void updateCursor(const QPoint& pixel);

  engine::Canvas& canvas_;
  struct State;
  State* state_;
};

}  // namespace flow::ui
