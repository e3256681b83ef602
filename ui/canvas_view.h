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

class CanvasView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CanvasView(engine::Canvas& canvas, QWidget* parent = nullptr);
  ~CanvasView() override;

  engine::Canvas& canvas() { return canvas_; }

 signals:
  void clicked();          // left press (after the engine's pointer is set)
  void doubleClicked();    // left double click
  void rightButtonDown();  // right press
  void leftButtonUp();     // left release

 private:
  engine::Canvas& canvas_;
  struct State;
  State* state_;
};

}  // namespace flow::ui
