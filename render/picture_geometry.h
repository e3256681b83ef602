#pragma once
// Where the drawing lands in a picture: the part of the drawing shown (its objects plus the
// margin) and the picture's size in pixels, from the scale or from a width or height to fit.

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include "render/export_options.h"

namespace flow::ui {

class DrawingPicture;

struct PictureGeometry {
  // The drawn objects' extent, in window units (empty for an empty drawing).
  QRectF drawing;
  // Picture pixels per window unit.
  double pixelsPerUnit = 0;
  double marginPixels = 0;
  // The picture's size in pixels, before rounding up to whole pixels (may be huge).
  double width = 0, height = 0;

  // Whole pixels covering the picture, at least one each way (meaningful only when it fits).
  QSize pixels() const;
  // Window units to picture pixels.
  QTransform unitsToPixels() const;
  // The window units picture pixel `y0` .. `y1` rows show, all columns.
  QRectF unitsOfRows(double y0, double y1) const;
};

// The geometry for `picture` with `options`. A width or height to fit that leaves no room
// inside the margins gives pixelsPerUnit 0.
PictureGeometry pictureGeometry(const DrawingPicture& picture, const ExportOptions& options);

// Raster pictures are held to this many pixels a side and in all.
constexpr double kMaximumSidePixels = 32767;
constexpr double kMaximumPixels = 500e6;

// Whether a raster picture of `geometry` is within the limits.
bool fitsRasterLimits(const PictureGeometry& geometry);
// The largest scale (the --scale of `options`' kind) whose picture is within the limits.
double largestFittingScale(const PictureGeometry& geometry, const ExportOptions& options);

}  // namespace flow::ui
