#include "render/picture_geometry.h"

#include <algorithm>
#include <cmath>

#include "render/window_units.h"
#include "render/drawing_picture.h"

namespace flow::ui {

QSize PictureGeometry::pixels() const {
  auto whole = [](double value) {
    return static_cast<int>(std::clamp(std::ceil(value - 1e-6), 1.0, 2147483647.0));
  };
  return QSize(whole(width), whole(height));
}

QTransform PictureGeometry::unitsToPixels() const {
  QTransform transform;
  transform.translate(marginPixels, marginPixels);
  transform.scale(pixelsPerUnit, pixelsPerUnit);
  transform.translate(-drawing.left(), -drawing.top());
  return transform;
}

QRectF PictureGeometry::unitsOfRows(double y0, double y1) const {
  if (pixelsPerUnit <= 0) return {};
  const double left = drawing.left() - marginPixels / pixelsPerUnit;
  const double top = drawing.top() + (y0 - marginPixels) / pixelsPerUnit;
  return QRectF(left, top, width / pixelsPerUnit, (y1 - y0) / pixelsPerUnit);
}

PictureGeometry pictureGeometry(const DrawingPicture& picture, const ExportOptions& options) {
  PictureGeometry geometry;
  geometry.drawing = picture.extent();
  geometry.marginPixels = std::max(0, options.marginPixels);
  const double margins = 2 * geometry.marginPixels;
  if (picture.empty()) {
    // Nothing to scale: a small blank picture, the margins' size.
    geometry.pixelsPerUnit = options.scale / kUnitsPerPixel;
    geometry.width = geometry.height = std::max(1.0, margins);
    return geometry;
  }
  double perUnit = options.scale / kUnitsPerPixel;
  if (options.widthPixels > 0 || options.heightPixels > 0) {
    perUnit = HUGE_VAL;
    if (options.widthPixels > 0)
      perUnit = std::min(perUnit, (options.widthPixels - margins) / geometry.drawing.width());
    if (options.heightPixels > 0)
      perUnit = std::min(perUnit, (options.heightPixels - margins) / geometry.drawing.height());
    perUnit = std::max(0.0, perUnit);
  }
  geometry.pixelsPerUnit = perUnit;
  geometry.width = geometry.drawing.width() * perUnit + margins;
  geometry.height = geometry.drawing.height() * perUnit + margins;
  return geometry;
}

bool fitsRasterLimits(const PictureGeometry& geometry) {
  const QSize size = geometry.pixels();
  if (geometry.width > kMaximumSidePixels || geometry.height > kMaximumSidePixels) return false;
  return static_cast<double>(size.width()) * size.height() <= kMaximumPixels;
}

double largestFittingScale(const PictureGeometry& geometry, const ExportOptions& options) {
  const double w = geometry.drawing.width(), h = geometry.drawing.height();
  const double m2 = 2 * geometry.marginPixels;
  if (w <= 0 || h <= 0) return options.scale;
  // One pixel more on each side leaves room for rounding up to whole pixels.
  const double k = m2 + 1;
  double perUnit = std::min((kMaximumSidePixels - k) / w, (kMaximumSidePixels - k) / h);
  // (w·p + k)(h·p + k) <= kMaximumPixels, solved for p.
  const double a = w * h, b = k * (w + h), c = k * k - kMaximumPixels;
  perUnit = std::min(perUnit, (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a));
  const double scale = std::max(0.0, perUnit * kUnitsPerPixel);
  // Two significant digits, rounded down, read better than the exact bound.
  if (scale <= 0) return 0;
  const double step = std::pow(10.0, std::floor(std::log10(scale)) - 1);
  return std::floor(scale / step) * step;
}

}  // namespace flow::ui
