#include "render/page_painting.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "render/canvas_painter.h"
#include "render/drawing_picture.h"
#include "render/picture_geometry.h"

namespace flow::ui {

void paintOnPage(QPainter& painter, const QPagedPaintDevice& device, const DrawingPicture& picture,
                 const ExportOptions& options) {
  const PictureGeometry geometry = pictureGeometry(picture, options);
  if (geometry.pixelsPerUnit <= 0 && !picture.empty()) return;
  // The picture's pixels are 1/dpi inch; the device has its own resolution.
  const double toDevice = static_cast<double>(device.logicalDpiX()) / std::max(1, options.dpi);
  const double naturalWidth = geometry.width * toDevice, naturalHeight = geometry.height * toDevice;
  const double fit = std::min({1.0, device.width() / naturalWidth, device.height() / naturalHeight});
  const double width = naturalWidth * fit;
  QTransform onPage = geometry.unitsToPixels();
  onPage *= QTransform::fromScale(toDevice * fit, toDevice * fit);
  onPage *= QTransform::fromTranslate((device.width() - width) / 2, 0);

  painter.save();
  CanvasPainter::beginUnits(painter);  // the render hints of the view
  painter.setTransform(QTransform());
  if (options.background == PictureBackground::White)
    painter.fillRect(QRectF((device.width() - width) / 2, 0, width, naturalHeight * fit), Qt::white);
  painter.setTransform(onPage);
  CanvasPainter objects;
  picture.paint(painter, objects, onPage.inverted().mapRect(QRectF(0, 0, device.width(), device.height())));
  painter.restore();
}

}  // namespace flow::ui
