// SVG and PDF pictures: vectors, so text stays text and there is no pixel limit.
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <memory>
#include <new>

#include "render/canvas_painter.h"
#include "render/drawing_picture.h"
#include "render/page_painting.h"
#include "render/pdf_text_mend.h"
#include "render/picture_geometry.h"
#include "render/picture_writers.h"
#include "render/svg_stream.h"

namespace flow::ui {
namespace {

// The largest page PDF readers open, in points a side (200 inches); a larger drawing is
// shrunk onto it.
constexpr double kLargestPagePoints = 14400;
// The margin of a sheet of paper.
constexpr double kSheetMarginMillimetres = 10;

QPageLayout drawingPage(const PictureGeometry& geometry, const ExportOptions& options) {
  const double toPoints = 72.0 / std::max(1, options.dpi);
  const QSize pixels = geometry.pixels();
  double width = pixels.width() * toPoints, height = pixels.height() * toPoints;
  const double shrink = std::min(1.0, kLargestPagePoints / std::max(width, height));
  width = std::max(1.0, width * shrink);
  height = std::max(1.0, height * shrink);
  const QPageSize size(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
}

QPageLayout sheet(const ExportOptions& options) {
  const QPageSize size(options.paper == PaperSize::A3 ? QPageSize::A3 : QPageSize::A4);
  const double margin = kSheetMarginMillimetres;
  return QPageLayout(size, options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

}  // namespace

ExportResult writeSvg(const DrawingPicture& picture, const ExportOptions& options, QIODevice& out) {
  const PictureGeometry geometry = pictureGeometry(picture, options);
  if (geometry.pixelsPerUnit <= 0 && !picture.empty())
    return ExportResult::failed(ExportProblem::NoRoom);
  ExportResult result;
  result.pixels = geometry.pixels();
  // Written as it is painted: the picture is never whole in memory.
  SvgStreamDevice svg(out, result.pixels, options.dpi, QStringLiteral("流程图"));
  QPainter painter;
  if (!painter.begin(&svg)) return ExportResult::failed(ExportProblem::WriteFailed, svg.errorString());
  if (options.background == PictureBackground::White)
    painter.fillRect(QRect(QPoint(0, 0), result.pixels), Qt::white);
  CanvasPainter::beginUnits(painter);  // the render hints of the view
  painter.setTransform(geometry.unitsToPixels());
  CanvasPainter objects;
  picture.paint(painter, objects, picture.extent());
  if (!painter.end() || !svg.ok())
    return ExportResult::failed(ExportProblem::WriteFailed, svg.errorString());
  return result;
}

ExportResult writePdf(const DrawingPicture& picture, const ExportOptions& options, QIODevice& out) {
  const PictureGeometry geometry = pictureGeometry(picture, options);
  if (geometry.pixelsPerUnit <= 0 && !picture.empty())
    return ExportResult::failed(ExportProblem::NoRoom);
  ExportResult result;
  result.pixels = geometry.pixels();
  MendedPdfDevice mended(out);
  if (!mended.open(QIODevice::WriteOnly))
    return ExportResult::failed(ExportProblem::WriteFailed, out.errorString());
  // Qt's PDF writer may run out of memory while it finishes the page (in QPainter::end); a
  // painter whose end failed so would end again when destroyed, and that second failure
  // aborts the program. The painter and the writer are then given up unfreed: memory is
  // short anyway, and the failure is told as such.
  auto pdf = std::make_unique<QPdfWriter>(&mended);
  auto painter = std::make_unique<QPainter>();
  try {
    pdf->setCreator(QStringLiteral("流程设计器"));
    pdf->setTitle(QStringLiteral("流程图"));
    pdf->setResolution(std::max(1, options.dpi));
    pdf->setPageLayout(options.paper == PaperSize::Drawing ? drawingPage(geometry, options)
                                                           : sheet(options));
    if (!painter->begin(pdf.get()))
      return ExportResult::failed(ExportProblem::WriteFailed, out.errorString());
    paintOnPage(*painter, *pdf, picture, options);
    if (!painter->end() || !mended.finish())
      return ExportResult::failed(ExportProblem::WriteFailed, out.errorString());
  } catch (const std::bad_alloc&) {
    if (painter->isActive()) {
      (void)painter.release();
      (void)pdf.release();
    }
    return ExportResult::failed(ExportProblem::OutOfMemory);
  }
  return result;
}

}  // namespace flow::ui
