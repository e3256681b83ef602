#pragma once
// Paints the objects of a canvas engine with QPainter. Shared by the canvas view (on screen)
// and the export command (PNG and SVG files), so both show a drawing the same way.
//
// The painter works in the engine's window units: callers set up the QPainter with
// beginUnits(), which scales by 1 / kUnitsPerPixel so that one logical pixel is
// kUnitsPerPixel units, and Qt's device pixel ratio does the rest.

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <string>

#include "engine/canvas.h"
#include "ui/text_layout.h"

class QPainter;

namespace flow::ui {

// The area every canvas scrolls over, in window units, even when it holds less.
constexpr int kMinimumDrawingWidth = 3500;
constexpr int kMinimumDrawingHeight = 4000;

class CanvasPainter {
 public:
  // Sets up `painter` for painting in window units with `scrollUnits` at the top-left corner:
  // antialiasing on, scaled by 1 / kUnitsPerPixel.
  static void beginUnits(QPainter& painter, QPointF scrollUnits = {});

  // Paints, back to front, every shown object of `canvas` whose bounds meet `exposedUnits`.
  // Answers how many objects were painted.
  int paint(QPainter& painter, const engine::Canvas& canvas, const QRectF& exposedUnits);

  // Paints one object, whatever its visibility.
  void paintObject(QPainter& painter, const engine::Object& object);

  // Whether the object is painted at all: visible, not a column, its band shown.
  static bool isPainted(const engine::Canvas& canvas, const engine::Object& object);
  // What the object covers, pens, shadows and arrow ends included (window units).
  static QRectF bounds(const engine::Object& object);
  // The union of the bounds of every painted object (empty rectangle when there is none).
  static QRectF extent(const engine::Canvas& canvas);

  // The image of a bitmap object's file; null when the file cannot be read. Files are read
  // once per path and kept.
  const QImage& image(const std::string& filename);

  // Keeps the layout of each text object between paints. Only for a painter that paints one
  // canvas and hears every change of it through noteChange (the canvas view does).
  void keepTextLayouts(bool on);
  void noteChange(const engine::Change& change);
  std::size_t keptTextLayouts() const { return textLayouts_.size(); }

 private:
  void paintShape(QPainter& painter, const engine::Object& object);
  void paintLine(QPainter& painter, const engine::Object& object);
  void paintText(QPainter& painter, const engine::Object& object);
  void paintBitmap(QPainter& painter, const engine::Object& object);

  QHash<QString, QImage> images_;
  bool keepTextLayouts_ = false;
  TextLayouts textLayouts_;
};

}  // namespace flow::ui
