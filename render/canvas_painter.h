#pragma once
// Paints the objects of a canvas engine with QPainter. Shared by the canvas view (on screen)
// and the export command (PNG and SVG files), so both show a drawing the same way.
//
// The painter works in the engine's window units: callers set up the QPainter with
// beginUnits(), which scales by 1 / kUnitsPerPixel so that one logical pixel is
// kUnitsPerPixel units, and Qt's device pixel ratio does the rest.

#include <QHash>
#include <QColor>
#include <unordered_set>
#include <QImage>
#include <QPair>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QPolygonF>
#include <QString>
#include <optional>
#include <string>

#include "core/connector_label.h"
#include "engine/canvas.h"
#include "render/picture_reading.h"
#include "render/text_layout.h"

class QFont;
class QPainter;

namespace flow::ui {

class DetailLevel;

// The area every canvas scrolls over, in window units, even when it holds less.
constexpr int kMinimumDrawingWidth = 3500;
constexpr int kMinimumDrawingHeight = 4000;

// What the view shows in the selection's highlight: texts in red, lines with a red pen.
struct Highlight {
  std::unordered_set<const engine::Object*> texts, lines;
  bool empty() const { return texts.empty() && lines.empty(); }
};

// The highlight's red (blue * 65536 + green * 256 + red), #C00000: a highlighted text is
// painted in it over a white halo, against which it keeps a contrast of 6.5:1 whatever the
// fill below (pure red would keep 4:1); a highlighted line keeps the same against the white
// canvas.
constexpr std::int64_t kHighlightColor = 192;

class CanvasPainter {
 public:
  // Sets up `painter` for painting in window units with `scrollUnits` at the top-left corner:
  // antialiasing on, scaled by zoom / kUnitsPerPixel.
  static void beginUnits(QPainter& painter, QPointF scrollUnits = {}, qreal zoom = 1.0);

  // Paints, back to front, every shown object of `canvas` whose bounds meet `exposedUnits`,
  // found from the engine's spatial index. With levels of detail on, what is under a pixel
  // is left out, what is a few pixels wide sketched and unreadable text shown as grey bars
  // (see detail_level.h). Answers how many objects were painted.
  int paint(QPainter& painter, const engine::Canvas& canvas, const QRectF& exposedUnits);

  // Levels of detail are for the screen, where a whole large drawing must paint within a
  // frame; a picture or a print keeps every object whole (off until switched on).
  void setLevelsOfDetail(bool on) { levelsOfDetail_ = on; }
  // The objects paint() shows highlighted (null: none), for the screen; a picture shows the
  // drawing as it is.
  void setHighlight(const Highlight* highlight) { highlight_ = highlight; }

  // The text object being typed over in place (null: none): its editor shows its letters,
  // so paint() leaves them out and paints its background and border alone.
  void setTypedOver(const engine::Object* object) { typedOver_ = object; }

  // The ground a connector's label is painted on, for its first segment (window units); an
  // empty rectangle for a connector without a label.
  static QRectF labelGround(const engine::Canvas& canvas, const engine::Object& firstSegment);
  // Paints the label of the connector whose first segment is `firstSegment`, its ground and
  // its lines (nothing for a connector without one).
  void paintLabel(QPainter& painter, const engine::Canvas& canvas, const engine::Object& firstSegment);

  // Paints one object of `canvas`, whatever its visibility (an arrow barb finds its
  // connector's stub in `canvas`).
  void paintObject(QPainter& painter, const engine::Object& object, const engine::Canvas& canvas);
  // The same for an object of no canvas: an arrow barb is then the line it is stored as.
  void paintObject(QPainter& painter, const engine::Object& object);

  // Whether the object is painted at all: visible, not a column, its band shown.
  static bool isPainted(const engine::Canvas& canvas, const engine::Object& object);
  // What the object covers, pens, shadows and arrow ends included (window units).
  static QRectF bounds(const engine::Object& object);
  // The union of the bounds of every painted object (empty rectangle when there is none).
  static QRectF extent(const engine::Canvas& canvas);

  // The image of a bitmap object's file; null when the file cannot be read. Files are read
  // once per path and kept; a relative path is looked for beside the drawing file first.
  const QImage& image(const std::string& filename);
  const PictureFile& picture(const std::string& filename);
  // The file of the drawing painted ("" for a drawing never saved).
  void setDrawingFile(const std::string& drawingFile);

  // Keeps the layout of each text object between paints. Only for a painter that paints one
  // canvas and hears every change of it through noteChange (the canvas view does).
  void keepTextLayouts(bool on);
  void noteChange(const engine::Change& change);
  std::size_t keptTextLayouts() const { return textLayouts_.size(); }

 private:
  void paintObject(QPainter& painter, const engine::Object& object, const DetailLevel& detail);
  // The object as paint() shows it: itself, or (highlighted) a recoloured copy of it.
  const engine::Object& shownAs(const engine::Object& object);
  void paintShape(QPainter& painter, const engine::Object& object);
  void paintLine(QPainter& painter, const engine::Object& object);
  // The half of a filled arrow head that the barb `object` paints (arrow_head.h), found with
  // its connector's stub in the canvas being painted; nothing for any other line.
  std::optional<QPolygonF> arrowHalfOf(const engine::Object& object) const;
  void paintText(QPainter& painter, const engine::Object& object, const DetailLevel& detail);
  void paintBitmap(QPainter& painter, const engine::Object& object);
  // The labels of the connectors whose legs meet the area, over everything else
  // (label_painting.cpp); answers how many were painted.
  int paintLabels(QPainter& painter, const engine::Canvas& canvas, const QRectF& exposedUnits,
                  const DetailLevel& detail);
  void paintLabelAt(QPainter& painter, const flow::LabelPlace& place, const QRectF& ground,
                    const QFont& font, bool highlighted);
  void paintLane(QPainter& painter, const engine::Object& object);
  // An object a few pixels wide, as a plain sketch: boxes filled and framed, lines, text as
  // bars (canvas_sketch.cpp). `pixel` is one device pixel in window units.
  void sketchObject(QPainter& painter, const engine::Object& object, qreal pixel);
  // One pen for each colour and style the sketches use, so that painter keeps its pen when
  // the next object uses the same.
  const QPen& sketchPen(const QColor& color, Qt::PenStyle style);
  QHash<QPair<QRgb, int>, QPen> sketchPens_;
  bool levelsOfDetail_ = false;
  const Highlight* highlight_ = nullptr;
  // A highlighted object is painted as a recoloured copy of the object `copied_` (a text over
  // a halo), which keeps the layout of the object it copies.
  engine::Object highlighted_;
  engine::Style highlightedLook_;  // the copy's own look, for this paint only
  const engine::Object* copied_ = nullptr;
  bool haloed_ = false;
  const engine::Object* typedOver_ = nullptr;
  bool lettersLeftOut_ = false;  // the object being painted is the one typed over

  // The canvas being painted: a barb finds its connector's stub there.
  const engine::Canvas* canvas_ = nullptr;
  std::string drawingFile_;
  QHash<QString, PictureFile> pictures_;
  bool keepTextLayouts_ = false;
  TextLayouts textLayouts_;
};

}  // namespace flow::ui
