#include "render/svg_stream.h"

#include <QBuffer>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <cmath>
#include <map>
#include <new>
#include <tuple>
#include <vector>

#include "render/css_font_families.h"
#include "render/svg_markup.h"

namespace flow::ui {
namespace {

using E = SvgElement;
using A = SvgAttribute;

constexpr double kMillimetresPerInch = 25.4;
// The side of Qt's hatch patterns, in pattern pixels.
constexpr int kPatternSide = 8;
// Image bytes put into base64 at a time (a multiple of three: no padding between pieces).
constexpr qsizetype kBase64Piece = 3 * 4096;

std::string colourText(QColor colour) {
  return colour.name(QColor::HexRgb).toStdString();
}

bool isHatch(Qt::BrushStyle style) {
  return style >= Qt::Dense1Pattern && style <= Qt::DiagCrossPattern;
}

// What a group of shapes shares: the transform and how shapes are filled and stroked.
struct Look {
  QTransform transform;
  enum class Fill { None, Colour, Pattern } fill = Fill::None;
  QRgb fillColour = 0;
  int pattern = 0;
  bool stroke = false;
  QRgb strokeColour = 0;
  double strokeWidth = 1;
  bool cosmetic = true;
  Qt::PenCapStyle cap = Qt::SquareCap;
  Qt::PenJoinStyle join = Qt::BevelJoin;
  double miterLimit = 2;
  std::vector<double> dashes;
  double dashOffset = 0;
  double opacity = 1;

  bool operator==(const Look&) const = default;
};

// The rectangle `path` is, when it is one with sides along the axes.
bool asRectangle(const QPainterPath& path, QRectF& rect) {
  const QPolygonF polygon = path.toFillPolygon();
  if (polygon.size() != 5 || polygon.first() != polygon.last()) return false;
  rect = polygon.boundingRect();
  for (int i = 0; i < 4; ++i) {
    const QPointF& p = polygon[i];
    if ((p.x() != rect.left() && p.x() != rect.right()) ||
        (p.y() != rect.top() && p.y() != rect.bottom()))
      return false;
  }
  return true;
}

}  // namespace

class SvgStreamEngine final : public QPaintEngine {
 public:
  SvgStreamEngine(QIODevice& out, QSize pixels, int dpi, QString title)
      : QPaintEngine(PaintEngineFeatures(AllFeatures) & ~PaintEngineFeatures(PerspectiveTransform)),
        markup_(out), pixels_(pixels), dpi_(dpi), title_(std::move(title)) {}

  bool ok() { return markup_.ok(); }
  QString errorString() const { return markup_.errorString(); }

  bool begin(QPaintDevice*) override {
    writeHeader();
    return markup_.ok();
  }

  // Also called while a failure unwinds (the painter ends when destroyed), so it fails
  // quietly: a picture cut short is no picture, and the writer says so.
  bool end() override {
    try {
      closeGroups();
      markup_.end(E::Svg);
      return markup_.flush();
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyPen) pen_ = state.pen();
    if (dirty & DirtyBrush) brush_ = state.brush();
    if (dirty & DirtyTransform) transform_ = state.transform();
    if (dirty & DirtyOpacity) opacity_ = state.opacity();
    if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) clipChanged_ = true;
  }

  void drawRects(const QRectF* rects, int count) override {
    useLook(true);
    for (int i = 0; i < count; ++i) {
      const QRectF rect = rects[i].normalized();
      markup_.start(E::Rect);
      shapeEffect();
      markup_.attribute(A::X, rect.x());
      markup_.attribute(A::Y, rect.y());
      markup_.attribute(A::Width, rect.width());
      markup_.attribute(A::Height, rect.height());
      markup_.endEmpty();
    }
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const QRectF rect(rects[i]);
      drawRects(&rect, 1);
    }
  }

  void drawEllipse(const QRectF& box) override {
    useLook(true);
    const QRectF rect = box.normalized();
    markup_.start(E::Ellipse);
    shapeEffect();
    markup_.attribute(A::Cx, rect.center().x());
    markup_.attribute(A::Cy, rect.center().y());
    markup_.attribute(A::Rx, rect.width() / 2);
    markup_.attribute(A::Ry, rect.height() / 2);
    markup_.endEmpty();
  }
  void drawEllipse(const QRect& box) override { drawEllipse(QRectF(box)); }

  void drawLines(const QLineF* lines, int count) override {
    useLook(false);
    for (int i = 0; i < count; ++i) {
      markup_.start(E::Line);
      shapeEffect();
      markup_.attribute(A::X1, lines[i].x1());
      markup_.attribute(A::Y1, lines[i].y1());
      markup_.attribute(A::X2, lines[i].x2());
      markup_.attribute(A::Y2, lines[i].y2());
      markup_.endEmpty();
    }
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      const QLineF line(lines[i]);
      drawLines(&line, 1);
    }
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    const bool open = mode == PolylineMode;
    useLook(!open);
    markup_.start(open ? E::Polyline : E::Polygon);
    shapeEffect();
    if (open) markup_.attribute(A::Fill, std::string_view("none"));
    if (mode == OddEvenMode) markup_.attribute(A::FillRule, std::string_view("evenodd"));
    markup_.beginValue(A::Points);
    for (int i = 0; i < count; ++i) {
      if (i) markup_.valuePiece(" ");
      markup_.valueNumber(points[i].x());
      markup_.valuePiece(",");
      markup_.valueNumber(points[i].y());
    }
    markup_.finishValue();
    markup_.endEmpty();
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    std::vector<QPointF> exact(points, points + count);
    drawPolygon(exact.data(), count, mode);
  }

  void drawPath(const QPainterPath& path) override {
    useLook(true);
    markup_.start(E::Path);
    shapeEffect();
    markup_.attribute(A::FillRule,
                      std::string_view(path.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero"));
    markup_.beginValue(A::D);
    writePathData(path);
    markup_.finishValue();
    markup_.endEmpty();
  }

  void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
  }

  void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                 Qt::ImageConversionFlags) override {
    useTransform();
    const QRect part = source.toAlignedRect() & image.rect();
    if (part.isEmpty()) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!(part == image.rect() ? image : image.copy(part)).save(&buffer, "PNG")) return;
    markup_.start(E::Image);
    markup_.attribute(A::X, target.x());
    markup_.attribute(A::Y, target.y());
    markup_.attribute(A::Width, target.width());
    markup_.attribute(A::Height, target.height());
    markup_.attribute(A::PreserveAspectRatio, std::string_view("none"));
    markup_.beginValue(A::XlinkHref);
    markup_.valuePiece("data:image/png;base64,");
    for (qsizetype at = 0; at < png.size(); at += kBase64Piece) {
      const QByteArray piece = png.mid(at, kBase64Piece).toBase64();
      markup_.valuePiece(std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())));
    }
    markup_.finishValue();
    markup_.endEmpty();
  }

  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    if (pen_.style() == Qt::NoPen) return;
    useTransform();
    const QFont font = item.font();
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi_ / 72.0;
    markup_.start(E::Text);
    const QColor colour = pen_.color();
    markup_.attribute(A::Fill, colourText(colour));
    if (colour.alpha() < 255) markup_.attribute(A::FillOpacity, colour.alphaF());
    markup_.attribute(A::Stroke, std::string_view("none"));
    markup_.attribute(A::XmlSpace, std::string_view("preserve"));
    markup_.attribute(A::X, at.x());
    markup_.attribute(A::Y, at.y());
    markup_.attribute(A::FontFamily, cssFontFamilies(font));
    markup_.attribute(A::FontSize, size);
    markup_.attribute(A::FontWeight, static_cast<double>(font.weight()));
    markup_.attribute(A::FontStyle, std::string_view(font.italic() ? "italic" : "normal"));
    markup_.endStart();
    markup_.text(item.text());
    markup_.end(E::Text);
  }

 private:
  void writeHeader() {
    const double toMillimetres = kMillimetresPerInch / std::max(1, dpi_);
    markup_.declaration();
    markup_.start(E::Svg);
    markup_.attribute(A::Xmlns, std::string_view("http://www.w3.org/2000/svg"));
    markup_.attribute(A::XmlnsXlink, std::string_view("http://www.w3.org/1999/xlink"));
    markup_.attribute(A::Version, std::string_view("1.1"));
    // A viewer picks the CJK font for Han characters that the text's own font lacks by the
    // language: said to be Simplified Chinese, they keep their Simplified forms under any locale.
    markup_.attribute(A::XmlLang, std::string_view("zh-CN"));
    std::string size;
    SvgMarkup::appendNumber(size, pixels_.width() * toMillimetres);
    markup_.attribute(A::Width, size + "mm");
    size.clear();
    SvgMarkup::appendNumber(size, pixels_.height() * toMillimetres);
    markup_.attribute(A::Height, size + "mm");
    markup_.beginValue(A::ViewBox);
    markup_.valuePiece("0 0 ");
    markup_.valueNumber(pixels_.width());
    markup_.valuePiece(" ");
    markup_.valueNumber(pixels_.height());
    markup_.finishValue();
    markup_.endStart();
    markup_.newline();
    markup_.start(E::Title);
    markup_.endStart();
    markup_.text(title_);
    markup_.end(E::Title);
  }

  // Shapes with a cosmetic pen keep its width in pixels whatever the transform.
  void shapeEffect() {
    if (open_.stroke && open_.cosmetic)
      markup_.attribute(A::VectorEffect, std::string_view("non-scaling-stroke"));
  }

  void writePathData(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element element = path.elementAt(i);
      switch (element.type) {
        case QPainterPath::MoveToElement: markup_.valuePiece(i ? " M" : "M"); break;
        case QPainterPath::LineToElement: markup_.valuePiece(" L"); break;
        case QPainterPath::CurveToElement: markup_.valuePiece(" C"); break;
        case QPainterPath::CurveToDataElement: markup_.valuePiece(" "); break;
      }
      markup_.valueNumber(element.x);
      markup_.valuePiece(",");
      markup_.valueNumber(element.y);
    }
  }

  // ---- groups ----------------------------------------------------------------------------

  // Makes the open group the one for the state's transform, fill (when `filled`) and pen.
  void useLook(bool filled) {
    updateClip();
    Look wanted = lookOfState(filled);
    if (!lookOpen_ || !(wanted == open_)) openLook(std::move(wanted));
  }

  // Texts and pictures carry their own colours: only the transform must be the group's.
  void useTransform() {
    updateClip();
    if (!lookOpen_ || open_.transform != transform_ || open_.opacity != opacity_) {
      Look wanted = lookOfState(false);
      wanted.stroke = false;
      openLook(std::move(wanted));
    }
  }

  Look lookOfState(bool filled) {
    Look look;
    look.transform = transform_;
    look.opacity = opacity_;
    const Qt::BrushStyle style = brush_.style();
    if (filled && style != Qt::NoBrush) {
      look.fillColour = brush_.color().rgba();
      if (isHatch(style)) {
        look.fill = Look::Fill::Pattern;
        look.pattern = patternFor(style, brush_.color(), brush_.transform());
      } else {
        look.fill = Look::Fill::Colour;
      }
    }
    if (pen_.style() != Qt::NoPen) {
      look.stroke = true;
      look.strokeColour = pen_.color().rgba();
      look.cosmetic = pen_.isCosmetic() || pen_.widthF() == 0;
      look.strokeWidth = pen_.widthF() > 0 ? pen_.widthF() : 1;
      look.cap = pen_.capStyle();
      look.join = pen_.joinStyle();
      look.miterLimit = pen_.miterLimit();
      if (pen_.style() != Qt::SolidLine) {
        for (qreal dash : pen_.dashPattern()) look.dashes.push_back(dash * look.strokeWidth);
        look.dashOffset = pen_.dashOffset() * look.strokeWidth;
      }
    }
    return look;
  }

  void openLook(Look look) {
    closeLook();
    markup_.start(E::Group);
    const QTransform& t = look.transform;
    markup_.numbers(A::Transform, {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}, "matrix(",
                    ")");
    switch (look.fill) {
      case Look::Fill::None: markup_.attribute(A::Fill, std::string_view("none")); break;
      case Look::Fill::Colour: writeColour(A::Fill, A::FillOpacity, look.fillColour); break;
      case Look::Fill::Pattern:
        markup_.attribute(A::Fill, "url(#p" + std::to_string(look.pattern) + ")");
        break;
    }
    if (!look.stroke) {
      markup_.attribute(A::Stroke, std::string_view("none"));
    } else {
      writeColour(A::Stroke, A::StrokeOpacity, look.strokeColour);
      markup_.attribute(A::StrokeWidth, look.strokeWidth);
      markup_.attribute(A::StrokeLinecap, std::string_view(capName(look.cap)));
      markup_.attribute(A::StrokeLinejoin, std::string_view(joinName(look.join)));
      if (look.join == Qt::MiterJoin || look.join == Qt::SvgMiterJoin)
        markup_.attribute(A::StrokeMiterlimit, look.miterLimit);
      if (!look.dashes.empty()) {
        markup_.beginValue(A::StrokeDasharray);
        for (std::size_t i = 0; i < look.dashes.size(); ++i) {
          if (i) markup_.valuePiece(",");
          markup_.valueNumber(look.dashes[i]);
        }
        markup_.finishValue();
        markup_.attribute(A::StrokeDashoffset, look.dashOffset);
      }
    }
    if (look.opacity < 1) markup_.attribute(A::Opacity, look.opacity);
    markup_.endStart();
    markup_.newline();
    open_ = std::move(look);
    lookOpen_ = true;
  }

  void writeColour(SvgAttribute colour, SvgAttribute opacity, QRgb rgba) {
    const QColor c = QColor::fromRgba(rgba);
    markup_.attribute(colour, colourText(c));
    if (c.alpha() < 255) markup_.attribute(opacity, c.alphaF());
  }

  static const char* capName(Qt::PenCapStyle cap) {
    switch (cap) {
      case Qt::FlatCap: return "butt";
      case Qt::RoundCap: return "round";
      default: return "square";
    }
  }
  static const char* joinName(Qt::PenJoinStyle join) {
    switch (join) {
      case Qt::RoundJoin: return "round";
      case Qt::BevelJoin: return "bevel";
      default: return "miter";
    }
  }

  void closeLook() {
    if (!lookOpen_) return;
    markup_.end(E::Group);
    lookOpen_ = false;
  }

  void closeGroups() {
    closeLook();
    if (clipOpen_) markup_.end(E::Group);
    clipOpen_ = false;
  }

  // The painter's clip, in picture pixels, as a group around the shapes it cuts.
  void updateClip() {
    if (!clipChanged_) return;
    clipChanged_ = false;
    QPainterPath clip;
    const bool clipped = painter() && painter()->hasClipping();
    if (clipped) clip = transform_.map(painter()->clipPath());
    if (clipped == clipOpen_ && (!clipped || clip == clipPath_)) return;
    closeGroups();
    if (!clipped) return;
    clipPath_ = clip;
    const std::string id = "c" + std::to_string(++clips_);
    markup_.start(E::Defs);
    markup_.endStart();
    markup_.start(E::ClipPath);
    markup_.attribute(A::Id, id);
    markup_.attribute(A::ClipPathUnits, std::string_view("userSpaceOnUse"));
    markup_.endStart();
    QRectF rect;
    if (asRectangle(clip, rect)) {
      markup_.start(E::Rect);
      markup_.attribute(A::X, rect.x());
      markup_.attribute(A::Y, rect.y());
      markup_.attribute(A::Width, rect.width());
      markup_.attribute(A::Height, rect.height());
    } else {
      markup_.start(E::Path);
      markup_.beginValue(A::D);
      writePathData(clip);
      markup_.finishValue();
    }
    markup_.endEmpty();
    markup_.end(E::ClipPath);
    markup_.end(E::Defs);
    markup_.start(E::Group);
    markup_.attribute(A::ClipPathRef, "url(#" + id + ")");
    markup_.endStart();
    markup_.newline();
    clipOpen_ = true;
  }

  // ---- hatch patterns ----------------------------------------------------------------------

  // The id of the pattern that paints `style` in `colour`, written the first time it is asked
  // for: Qt's own 8 x 8 cell of the hatch, under the brush's transform.
  int patternFor(Qt::BrushStyle style, const QColor& colour, const QTransform& transform) {
    const auto key = std::make_tuple(static_cast<int>(style), colour.rgba(), transform.m11(),
                                     transform.m12(), transform.m21(), transform.m22(),
                                     transform.dx(), transform.dy());
    auto found = patterns_.find(key);
    if (found != patterns_.end()) return found->second;
    const int id = static_cast<int>(patterns_.size()) + 1;
    patterns_.emplace(key, id);
    writePattern(id, style, colour, transform);
    return id;
  }

  void writePattern(int id, Qt::BrushStyle style, const QColor& colour, const QTransform& transform) {
    // The group of the shapes to fill with it opens after it.
    closeLook();
    QImage cell(kPatternSide, kPatternSide, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    {
      QPainter hatch(&cell);
      hatch.fillRect(cell.rect(), QBrush(Qt::black, style));
    }
    markup_.start(E::Defs);
    markup_.endStart();
    markup_.start(E::Pattern);
    markup_.attribute(A::Id, "p" + std::to_string(id));
    markup_.attribute(A::PatternUnits, std::string_view("userSpaceOnUse"));
    markup_.attribute(A::Width, static_cast<double>(kPatternSide));
    markup_.attribute(A::Height, static_cast<double>(kPatternSide));
    markup_.numbers(A::PatternTransform, {transform.m11(), transform.m12(), transform.m21(),
                                          transform.m22(), transform.dx(), transform.dy()},
                    "matrix(", ")");
    markup_.endStart();
    for (int y = 0; y < kPatternSide; ++y) {
      for (int x = 0; x < kPatternSide;) {
        if (qAlpha(cell.pixel(x, y)) == 0) {
          ++x;
          continue;
        }
        int run = 1;
        while (x + run < kPatternSide && qAlpha(cell.pixel(x + run, y)) != 0) ++run;
        markup_.start(E::Rect);
        markup_.attribute(A::X, static_cast<double>(x));
        markup_.attribute(A::Y, static_cast<double>(y));
        markup_.attribute(A::Width, static_cast<double>(run));
        markup_.attribute(A::Height, 1.0);
        writeColour(A::Fill, A::FillOpacity, colour.rgba());
        markup_.endEmpty();
        x += run;
      }
    }
    markup_.end(E::Pattern);
    markup_.end(E::Defs);
  }

  SvgMarkup markup_;
  QSize pixels_;
  int dpi_;
  QString title_;

  QPen pen_;
  QBrush brush_;
  QTransform transform_;
  double opacity_ = 1;
  bool clipChanged_ = true;

  Look open_;
  bool lookOpen_ = false;
  bool clipOpen_ = false;
  QPainterPath clipPath_;
  int clips_ = 0;
  std::map<std::tuple<int, QRgb, double, double, double, double, double, double>, int> patterns_;
};

SvgStreamDevice::SvgStreamDevice(QIODevice& out, QSize pixels, int dpi, const QString& title)
    : engine_(std::make_unique<SvgStreamEngine>(out, pixels, dpi, title)),
      pixels_(pixels),
      dpi_(std::max(1, dpi)) {}

SvgStreamDevice::~SvgStreamDevice() = default;

QPaintEngine* SvgStreamDevice::paintEngine() const { return engine_.get(); }

bool SvgStreamDevice::ok() const { return engine_->ok(); }

QString SvgStreamDevice::errorString() const { return engine_->errorString(); }

int SvgStreamDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth: return pixels_.width();
    case PdmHeight: return pixels_.height();
    case PdmWidthMM: return qRound(pixels_.width() * kMillimetresPerInch / dpi_);
    case PdmHeightMM: return qRound(pixels_.height() * kMillimetresPerInch / dpi_);
    case PdmNumColors: return 0xffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
  }
  return 0;
}

}  // namespace flow::ui
