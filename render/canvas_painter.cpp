#include "render/canvas_painter.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/object_kinds.h"
#include "engine/object_box.h"
#include "engine/shown_pen.h"
#include "render/arrow_head.h"
#include "render/chinese_glyphs.h"
#include "render/colors.h"
#include "render/detail_level.h"
#include "render/diamond.h"
#include "render/pixel_clamp.h"
#include "render/text_look.h"
#include "render/window_units.h"

namespace flow::ui {
namespace {

using engine::Object;
using engine::ObjectType;

// One logical pixel in window units: the width of a cosmetic pen.
constexpr qreal kPixel = kUnitsPerPixel;
// How far a shadow border falls to the right and below its box.
constexpr qreal kShadowOffset = 2 * kPixel;
static_assert(kShadowOffset == engine::kShadowReach && kPixel == engine::kHairlineReach,
              "the engine's outer boxes cover what is painted");

constexpr int kPenNone = 5;
constexpr int kHatchSolid = 6;
constexpr int kHatchNone = 7;
constexpr int kBackgroundOpaque = 2;
constexpr int kBackgroundAsEngineSees = 0;

enum Border { kBorderNone = 0, kBorderShadow = 1, kBorderBox = 2, kBorderUnderline = 4 };

Qt::PenStyle penStyle(int code) {
  switch (code) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case kPenNone: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// Where device pixels lie under the painter's transform (scale and translation: all the canvas
// uses), so that strokes and edges land on whole device pixels and stay crisp at every device
// pixel ratio instead of smearing over two pixel rows.
class PixelGrid {
 public:
  explicit PixelGrid(const QPainter& painter)
      : toDevice_(painter.deviceTransform()),
        ratio_(painter.device() ? painter.device()->devicePixelRatioF() : 1.0) {}

  // Device width of a pen `widthUnits` wide, in whole device pixels. Pens one logical pixel
  // wide at full size (hairlines such as connectors, the usual outlines) stay one logical
  // pixel at every scale; wider pens grow and shrink with the drawing.
  qreal strokeWidth(int widthUnits) const {
    const qreal units = std::max<qreal>(engine::ShownPenWidth(widthUnits), kPixel);
    if (std::round(units / kPixel) <= 1) return std::max<qreal>(1.0, std::round(ratio_));
    return std::max<qreal>(1.0, std::round(units * std::abs(toDevice_.m11())));
  }

  // The point nearest `point` where a stroke `deviceWidth` wide covers whole pixels: pixel
  // centres for odd widths, pixel corners for even ones and for fills (width 0).
  QPointF snap(QPointF point, qreal deviceWidth) const {
    const qreal offset = std::fmod(deviceWidth, 2.0) == 1.0 ? 0.5 : 0.0;
    auto axis = [offset](qreal value, qreal scale, qreal shift) {
      const qreal device = std::floor(value * scale + shift - offset + 0.5) + offset;
      return (device - shift) / scale;
    };
    return {axis(point.x(), toDevice_.m11(), toDevice_.dx()),
            axis(point.y(), toDevice_.m22(), toDevice_.dy())};
  }
  QRectF snap(const QRectF& box, qreal deviceWidth) const {
    return QRectF(snap(box.topLeft(), deviceWidth), snap(box.bottomRight(), deviceWidth));
  }

 private:
  QTransform toDevice_;
  qreal ratio_;
};

// Pens are cosmetic, sized in device pixels by the grid: one logical pixel stays one crisp
// line whatever the scale.
QPen strokePen(const PixelGrid& grid, const QColor& color, int widthUnits, Qt::PenStyle style) {
  QPen pen(color);
  pen.setStyle(style);
  pen.setCosmetic(true);
  pen.setWidthF(grid.strokeWidth(widthUnits));
  pen.setJoinStyle(Qt::MiterJoin);  // square box corners
  return pen;
}

// Grid lines are view furniture: light grey and dotted, so that a connector leg lying on one
// still shows (their own pen is a black solid line, as their create command gives it).
const QColor kGridLineColor(0xC0, 0xC0, 0xC0);

QPen objectPen(const PixelGrid& grid, const Object& object) {
  if (kinds::is_grid_line(object.name))
    return strokePen(grid, kGridLineColor, object.look().pen_width, Qt::DotLine);
  if (object.look().pen_style == kPenNone || isTransparentColor(object.look().pen_color)) return Qt::NoPen;
  return strokePen(grid, resolveColor(object.look().pen_color), object.look().pen_width,
                   penStyle(object.look().pen_style));
}

qreal penWidth(const QPen& pen) { return pen.style() == Qt::NoPen ? 0.0 : pen.widthF(); }


Qt::BrushStyle hatchStyle(int hatch) {
  switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    case 5: return Qt::DiagCrossPattern;
    case kHatchSolid: return Qt::SolidPattern;
    default: return Qt::NoBrush;
  }
}

// Hatch patterns are defined in device pixels; undo the unit scale so their lines keep the
// usual spacing.
QBrush objectBrush(const Object& object) {
  Qt::BrushStyle style = hatchStyle(object.look().brush_hatch);
  if (style == Qt::NoBrush || isTransparentColor(object.look().brush_color)) return Qt::NoBrush;
  QBrush brush(resolveColor(object.look().brush_color), style);
  if (style != Qt::SolidPattern) brush.setTransform(QTransform::fromScale(kPixel, kPixel));
  return brush;
}

bool opaqueBackground(const Object& object, bool opaqueByDefault) {
  if (isTransparentColor(object.look().background_color)) return false;
  return object.look().background_mode == kBackgroundOpaque ||
         (opaqueByDefault && object.look().background_mode == kBackgroundAsEngineSees);
}

QRectF boxOf(const Object& object) {
  return unitBoxF(object.x, object.y, object.width, object.height);
}

void paintBorder(QPainter& painter, const PixelGrid& grid, const QRectF& box, int border) {
  if (border == kBorderNone) return;
  const QPen pen = strokePen(grid, Qt::black, 1, Qt::SolidLine);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(pen);
  const QRectF edge = grid.snap(box, pen.widthF());
  if (border == kBorderUnderline) {
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    return;
  }
  painter.drawRect(edge);
}

void paintShadow(QPainter& painter, const PixelGrid& grid, const QRectF& box, int border) {
  if (border != kBorderShadow) return;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(128, 128, 128));
  painter.drawRect(grid.snap(box.translated(kShadowOffset, kShadowOffset), 0));
}

// Whether an object's outer box and the exposed area share some area (as QRectF::intersects
// answers for the two as rectangles, without making one).
bool overlaps(const engine::Box& box, const QRectF& area) {
  return box.left < area.right() && area.left() < box.right && box.top < area.bottom() &&
         area.top() < box.bottom;
}

// A rectangle as the window units it meets.
engine::Box boxAround(const QRectF& rect) {
  return {static_cast<std::int64_t>(std::floor(rect.left())),
          static_cast<std::int64_t>(std::floor(rect.top())),
          static_cast<std::int64_t>(std::ceil(rect.right())),
          static_cast<std::int64_t>(std::ceil(rect.bottom()))};
}

void paintBoxedText(QPainter& painter, const BoxedText& lines, const QRectF& box,
                    const QColor& color) {
  painter.setPen(color);
  drawBoxedText(painter, lines, box);
}

// A highlighted text: white around every glyph, so that the highlight's red reads on any fill,
// and its strokes a little heavier than the text's own, so that thin strokes show the red
// whole. The halo reaches two pixels beyond the glyphs at 100 % for the usual captions, more
// for large text, and grows with the text when zoomed; it is the text in white, moved around a
// circle of that reach in steps of about a pixel on the screen (stroking the glyphs' outlines
// instead cost some twenty-five times as much for a text filling the window). Everything stays
// within the text's box, as everything painted stays within an object's outer box.
void paintHighlightedText(QPainter& painter, const BoxedText& lines, const QRectF& box,
                          const QColor& color, int glyphs) {
  const qreal reach = std::max<qreal>(2 * kPixel, 0.12 * glyphs);
  const qreal reachOnScreen = reach * std::abs(painter.deviceTransform().m11());
  const int copies =
      std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * reachOnScreen)), 12, 32);
  const qreal weight = 0.035 * glyphs;
  auto paintMoved = [&](QPointF by, const QColor& in) {
    painter.save();
    painter.translate(by);
    paintBoxedText(painter, lines, box, in);
    painter.restore();
  };
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  for (int i = 0; i < copies; ++i) {
    const qreal angle = 2 * std::numbers::pi * i / copies;
    paintMoved(QPointF(reach * std::cos(angle), reach * std::sin(angle)), Qt::white);
  }
  for (const qreal by : {-weight / 2, 0.0, weight / 2}) paintMoved(QPointF(by, 0), color);
  painter.restore();
}

}  // namespace

void CanvasPainter::beginUnits(QPainter& painter, QPointF scrollUnits, qreal zoom) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.scale(zoom / kUnitsPerPixel, zoom / kUnitsPerPixel);
  painter.translate(-scrollUnits);
}

bool CanvasPainter::isPainted(const engine::Canvas& canvas, const Object& object) {
  return canvas.IsPainted(object);
}

QRectF CanvasPainter::bounds(const Object& object) {
  const qreal reach = penReach(object.look().pen_width);
  if (object.type == ObjectType::Line) {
    const QRectF span =
        QRectF(unitPoint(object.x1, object.y1), unitPoint(object.x2, object.y2)).normalized();
    return span.adjusted(-reach, -reach, reach, reach);
  }
  const qreal outer = reach + (object.look().border == kBorderShadow ? kShadowOffset : 0);
  return boxOf(object).adjusted(-reach, -reach, outer, outer);
}

QRectF CanvasPainter::extent(const engine::Canvas& canvas) {
  engine::Box all;
  if (!canvas.PaintedExtent(all)) return {};
  // Within the limit every edge is painted in.
  const auto limit = [](std::int64_t units) { return clampUnits(static_cast<long long>(units)); };
  return QRectF(QPointF(limit(all.left), limit(all.top)), QPointF(limit(all.right), limit(all.bottom)));
}

const Object& CanvasPainter::shownAs(const Object& object) {
  // An object painted before may have been left out after it was copied.
  copied_ = nullptr;
  haloed_ = false;
  if (!highlight_ || highlight_->empty()) return object;
  const bool text = highlight_->texts.count(&object) != 0;
  const bool line = highlight_->lines.count(&object) != 0;
  if (!text && !line) return object;
  highlighted_ = object;
  highlightedLook_ = object.look();
  (text ? highlightedLook_.color : highlightedLook_.pen_color) = kHighlightColor;
  highlighted_.style = &highlightedLook_;
  copied_ = &object;
  haloed_ = text;
  return highlighted_;
}

int CanvasPainter::paint(QPainter& painter, const engine::Canvas& canvas,
                         const QRectF& exposedUnits) {
  canvas_ = &canvas;
  int count = 0;
  const DetailLevel detail(painter, levelsOfDetail_);
  // Sketched objects are a few pixels wide: drawn without antialiasing, which there only
  // blurs, and at a fraction of the cost.
  const bool smoothAsked = painter.testRenderHint(QPainter::Antialiasing);
  bool smooth = smoothAsked;
  canvas.ForEachObjectMeeting(boxAround(exposedUnits), engine::Canvas::StackOrder::BackToFront,
                              [&](const Object& painted) {
                                if (!canvas.IsPainted(painted)) return true;
                                lettersLeftOut_ = &painted == typedOver_;
                                const Object& object = shownAs(painted);
                                if (!overlaps(engine::OuterBoxOf(object), exposedUnits)) return true;
                                const qreal pixels = detail.pixelsOf(object);
                                if (pixels < DetailLevel::kLeastPixels) return true;
                                const bool sketch = pixels < DetailLevel::kSketchPixels;
                                const bool wanted = smoothAsked && !sketch;
                                if (wanted != smooth) {
                                  painter.setRenderHint(QPainter::Antialiasing, wanted);
                                  smooth = wanted;
                                }
                                if (sketch) {
                                  sketchObject(painter, object, 1 / detail.pixelsPerUnit());
                                } else {
                                  paintObject(painter, object, detail);
                                }
                                ++count;
                                copied_ = nullptr;
                                haloed_ = false;
                                return true;
                              });
  lettersLeftOut_ = false;
  painter.setRenderHint(QPainter::Antialiasing, smoothAsked);
  count += paintLabels(painter, canvas, exposedUnits, detail);
  return count;
}

void CanvasPainter::paintObject(QPainter& painter, const Object& object,
                                const engine::Canvas& canvas) {
  canvas_ = &canvas;
  paintObject(painter, object, DetailLevel(painter, levelsOfDetail_));
}

void CanvasPainter::paintObject(QPainter& painter, const Object& object) {
  canvas_ = nullptr;
  paintObject(painter, object, DetailLevel(painter, levelsOfDetail_));
}

void CanvasPainter::paintObject(QPainter& painter, const Object& object,
                                const DetailLevel& detail) {
  switch (object.type) {
    case ObjectType::Line: paintLine(painter, object); break;
    case ObjectType::Text: paintText(painter, object, detail); break;
    case ObjectType::Bitmap: paintBitmap(painter, object); break;
    case ObjectType::Ellipse:
    case ObjectType::RoundRectangle:
    case ObjectType::Rectangle:
    case ObjectType::Diamond: paintShape(painter, object); break;
    case ObjectType::Lane: paintLane(painter, object); break;
    case ObjectType::Column: break;  // a data column has no picture
  }
}

// A lane is its frame, its header band filled and its name in the band, one character under
// the other as Chinese is written in a column; the rest of the lane lets the drawing behind
// it show.
void CanvasPainter::paintLane(QPainter& painter, const Object& object) {
  const PixelGrid grid(painter);
  const QPen pen = objectPen(grid, object);
  const QRectF box = grid.snap(boxOf(object), penWidth(pen));
  const qreal headerWidth = std::min<qreal>(engine::kLaneHeaderWidth, box.width());
  const QRectF header(box.left(), box.top(), headerWidth, box.height());
  painter.setPen(Qt::NoPen);
  painter.setBrush(objectBrush(object));
  painter.drawRect(header);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(pen);
  painter.drawRect(box);
  painter.drawLine(header.topRight(), header.bottomRight());
  if (object.text.empty() || isTransparentColor(object.look().color)) return;
  QString column;
  for (const QChar letter : QString::fromUtf8(object.text.data(), static_cast<int>(object.text.size()))) {
    if (letter == QLatin1Char('\r') || letter == QLatin1Char('\n')) continue;
    if (!column.isEmpty() && !letter.isLowSurrogate()) column += QLatin1Char('\n');
    column += letter;
  }
  painter.save();
  painter.setClipRect(header, Qt::IntersectClip);
  painter.setFont(textFont(object));
  painter.setPen(resolveColor(object.look().color));
  painter.drawText(header, Qt::AlignCenter, column);
  painter.restore();
}

void CanvasPainter::paintShape(QPainter& painter, const Object& object) {
  const PixelGrid grid(painter);
  const QBrush brush = objectBrush(object);
  const QPen pen = objectPen(grid, object);
  const QRectF box = grid.snap(boxOf(object), penWidth(pen));
  // An opaque background shows between the lines of a hatch.
  const bool hatched = brush.style() != Qt::NoBrush && brush.style() != Qt::SolidPattern;
  const QBrush background = hatched && opaqueBackground(object, false)
                                ? QBrush(resolveColor(object.look().background_color))
                                : QBrush(Qt::NoBrush);
  auto draw = [&](const QBrush& fill, const QPen& outline) {
    painter.setBrush(fill);
    painter.setPen(outline);
    switch (object.type) {
      case ObjectType::Ellipse: painter.drawEllipse(box); break;
      case ObjectType::RoundRectangle:
        painter.drawRoundedRect(box, object.look().ellipse_width / 2.0, object.look().ellipse_height / 2.0);
        break;
      case ObjectType::Diamond: painter.drawPolygon(diamondIn(box)); break;
      default: painter.drawRect(box); break;
    }
  };
  if (background.style() != Qt::NoBrush) draw(background, Qt::NoPen);
  if (brush.style() != Qt::NoBrush || pen.style() != Qt::NoPen) draw(brush, pen);
}

std::optional<QPolygonF> CanvasPainter::arrowHalfOf(const Object& object) const {
  if (!canvas_ || !kinds::is_arrow_barb(object.name)) return std::nullopt;
  const Object* stub = canvas_->Find(kinds::arrow_stub_of(object.name));
  if (!stub) return std::nullopt;
  return arrowHeadHalf(object, *stub, penReach(object.look().pen_width));
}

void CanvasPainter::paintLine(QPainter& painter, const Object& object) {
  const PixelGrid grid(painter);
  QPen pen = objectPen(grid, object);
  if (pen.style() == Qt::NoPen) return;
  if (const std::optional<QPolygonF> half = arrowHalfOf(object)) {
    // Filled whatever the line's dashes: a head is a shape, not a stroke.
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen.color());
    painter.drawPolygon(*half);
    return;
  }
  // Round ends join the legs of a bent route in one clean corner.
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  const QLineF line = kinds::is_arrow_stub(object.name)
                          ? paintedStub(object, penReach(object.look().pen_width))
                          : QLineF(unitPoint(object.x1, object.y1), unitPoint(object.x2, object.y2));
  painter.drawLine(grid.snap(line.p1(), pen.widthF()), grid.snap(line.p2(), pen.widthF()));
}

void CanvasPainter::paintText(QPainter& painter, const Object& object,
                              const DetailLevel& detail) {
  const PixelGrid grid(painter);
  const QRectF box = boxOf(object);
  paintShadow(painter, grid, box, object.look().border);
  if (opaqueBackground(object, true)) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(resolveColor(object.look().background_color));
    painter.drawRect(grid.snap(box, 0));
  }
  // A text being typed over shows its letters in its editor.
  const bool letters =
      !lettersLeftOut_ && !object.text.empty() && !isTransparentColor(object.look().color);
  if (letters && detail.textTooSmall(glyphUnits(object))) {
    paintTextBars(painter, box, object, glyphUnits(object));
  } else if (letters) {
    const QFont font = textFont(object);
    const Qt::Alignment horizontal = textAlignment(object.look().alignment);
    // Only the lines the box shows are laid out, so a huge text costs what a short one does. A
    // recoloured copy is laid out as the object it copies.
    BoxedText fresh;
    const BoxedText& lines =
        keepTextLayouts_
            ? textLayouts_.of(copied_ ? *copied_ : object, font, box.size(), horizontal)
            : (fresh = layOutInBox(object.text.view(), font, box.size(), horizontal));
    // Whole lines, centred vertically; where the box cuts the text off, the last line shown
    // ends in "…".
    if (haloed_)
      paintHighlightedText(painter, lines, box, resolveColor(object.look().color), glyphUnits(object));
    else
      paintBoxedText(painter, lines, box, resolveColor(object.look().color));
  }
  paintBorder(painter, grid, box, object.look().border);
}

void CanvasPainter::paintBitmap(QPainter& painter, const Object& object) {
  const PixelGrid grid(painter);
  const QRectF box = boxOf(object);
  paintShadow(painter, grid, box, object.look().border);
  const PictureFile& file = picture(object.filename);
  const QImage& picture = file.image;
  if (!picture.isNull()) {
    painter.drawImage(grid.snap(box, 0), picture);
  } else {
    // Placeholder: a grey frame that names the file it could not show.
    const QPen frame = strokePen(grid, QColor(128, 128, 128), 1, Qt::DashLine);
    painter.setPen(frame);
    painter.setBrush(QColor(240, 240, 240));
    painter.drawRect(grid.snap(box, frame.widthF()));
    QFont font = withSimplifiedChinese(QFont(QStringLiteral("Arial")));
    font.setPixelSize(qRound(9 * kPixelsPerPoint * kPixel));
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(QColor(64, 64, 64));
    // A picture too large to be shown says so before its name.
    const QString name = QString::fromStdString(object.filename);
    painter.drawText(box.adjusted(kPixel, kPixel, -kPixel, -kPixel),
                     Qt::AlignCenter | Qt::TextWrapAnywhere,
                     file.problem == PictureFile::Problem::TooLarge
                         ? QStringLiteral("图片太大，无法显示\n") + name
                         : name);
    painter.restore();
  }
  paintBorder(painter, grid, box, object.look().border);
}

void CanvasPainter::keepTextLayouts(bool on) {
  keepTextLayouts_ = on;
  if (!on) textLayouts_.forget(engine::Change{engine::Change::Kind::Replaced});
}

void CanvasPainter::noteChange(const engine::Change& change) {
  if (keepTextLayouts_) textLayouts_.forget(change);
}

void CanvasPainter::setDrawingFile(const std::string& drawingFile) {
  if (drawingFile == drawingFile_) return;
  // Relative paths now lead elsewhere.
  drawingFile_ = drawingFile;
  pictures_.clear();
}

const PictureFile& CanvasPainter::picture(const std::string& filename) {
  const QString path = QString::fromStdString(filename);
  auto found = pictures_.constFind(path);
  if (found != pictures_.constEnd()) return *found;
  // A file that cannot be read is remembered too, so painting does not retry it each frame.
  return *pictures_.insert(path, readPicture(filename, drawingFile_));
}

const QImage& CanvasPainter::image(const std::string& filename) { return picture(filename).image; }

}  // namespace flow::ui
