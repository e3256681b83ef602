#pragma once
// What a picture of the drawing shows (an exported file, a printed page): the drawn objects
// in stacking order, as a save would write them, without what only the view shows (the
// background, the grid lines, the selection's marks), and over them the connectors' labels.

#include <QRectF>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas.h"

class QPainter;

namespace flow::ui {

class CanvasPainter;

class DrawingPicture {
 public:
  // `drawingFile` is the drawing's own file ("" for a new drawing): the relative paths of its
  // pictures start there.
  DrawingPicture(const engine::Canvas& canvas, std::string drawingFile);

  const engine::Canvas& canvas() const { return canvas_; }
  bool empty() const { return objects_.empty(); }
  std::size_t objectCount() const { return objects_.size(); }
  // The union of what the objects and labels cover, in window units (empty rectangle when
  // none).
  const QRectF& extent() const { return extent_; }
  // What item `index` (the objects back to front, then the labels) covers, in window units.
  const QRectF& bounds(std::size_t index) const { return objects_[index].bounds; }

  const std::string& drawingFile() const { return drawingFile_; }
  // Paints item `index` with `painter`, which must be set up in window units.
  void paintObject(QPainter& qpainter, CanvasPainter& painter, std::size_t index) const;
  // Paints, back to front, every item that meets `units`.
  void paint(QPainter& qpainter, CanvasPainter& painter, const QRectF& units) const;

 private:
  struct Shown {
    const engine::Object* object;
    QRectF bounds;
    bool label = false;  // the label of the connector whose first segment `object` is
  };
  const engine::Canvas& canvas_;
  std::vector<Shown> objects_;
  std::string drawingFile_;
  QRectF extent_;
};

}  // namespace flow::ui
