#pragma once
// Shared pieces of the canvas view and painter tests: the test program's one application
// object, and a canvas engine set up like the designer's (drawing layout and one data row, so
// the detail band shows).

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "engine/canvas.h"
#include "tests/ui/gui_test_support.h"
#include "render/canvas_painter.h"

namespace flow::ui::testing {

// The test program's one application object (shared with the other GUI tests).
inline void ensureApplication() { testApplication(); }

inline std::unique_ptr<engine::Canvas> drawingCanvas() {
  auto canvas = std::make_unique<engine::Canvas>();
  canvas->SetDataObject("d_flow_design_draw");
  canvas->InsertRow(0);
  return canvas;
}

// Paints `canvas` whole onto a white image of `size` logical pixels.
inline QImage renderCanvas(const engine::Canvas& canvas, QSize size = {200, 200}) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  CanvasPainter::beginUnits(painter);
  CanvasPainter objects;
  objects.paint(painter, canvas, QRectF(0, 0, size.width() * 4.0, size.height() * 4.0));
  return image;
}

}  // namespace flow::ui::testing
