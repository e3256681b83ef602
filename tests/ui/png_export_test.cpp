// PNG pictures as the export writes them, band by band with the rows no object reaches written
// without being read: the file holds, pixel for pixel, what the painter paints of the drawing
// in one piece, whatever lies where between the objects, on a white or a clear background.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/stop_test.h"
#include "tests/ui/canvas_test_support.h"
#include "render/canvas_painter.h"
#include "render/drawing_picture.h"
#include "render/picture_formats.h"
#include "render/picture_geometry.h"

namespace flow::ui {
namespace {

using flow::testing::require;
using flow::testing::require_accepted;

// The picture painted in one piece, as the export paints each band.
QImage paintedWhole(const DrawingPicture& picture, const ExportOptions& options) {
  const PictureGeometry geometry = pictureGeometry(picture, options);
  const bool clear = options.background == PictureBackground::Transparent;
  QImage image(geometry.pixels(), clear ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  image.fill(clear ? Qt::transparent : Qt::white);
  QPainter painter(&image);
  CanvasPainter::beginUnits(painter);
  painter.setTransform(geometry.unitsToPixels());
  CanvasPainter objects;
  for (std::size_t i = 0; i < picture.objectCount(); ++i) picture.paintObject(painter, objects, i);
  return image;
}

QImage exportedPng(const DrawingPicture& picture, const ExportOptions& options) {
  QBuffer file;
  file.open(QIODevice::WriteOnly);
  const ExportResult result = pictureFormat(QStringLiteral("png"))->write(picture, options, file);
  require(result.ok(), "the PNG export failed");
  QImage image;
  require(image.loadFromData(file.data(), "PNG"), "the PNG does not read back");
  return image;
}

TEST(PngExport, HoldsWhatIsPaintedWholeWhereverTheEmptyRowsLie) {
  testing::ensureApplication();
  // Blocks one above the other with gaps of every height between them: none, a row, many,
  // and gaps across the edges of the bands the picture is painted in; a connector crossing a
  // gap; a caption in a gap's middle.
  auto canvas = testing::drawingCanvas();
  std::vector<std::string> commands;
  int y = 0;
  for (int gap : {0, 4, 12, 40, 200, 520, 1300, 3, 2600}) {
    y += gap;
    const std::string name = "r_" + std::to_string(commands.size());
    commands.push_back("create rectangle(name=" + name + " x=" + std::to_string(100 + y % 900) +
                       " y=" + std::to_string(y) + " width=800 height=60 brush.hatch=6 "
                       "brush.color=16444641 pen.width=5)");
    y += 60;
  }
  // Along the rows, not across them: a slanting line's antialiasing differs between a picture
  // painted in bands and one painted whole.
  commands.push_back("create line(name=line_1 x1=50 y1=300 x2=50 y2=" + std::to_string(y - 100) + ")");
  commands.push_back("create text(name=text_1 x=200 y=" + std::to_string(y - 1800) +
                     " width=600 height=120 text='空行之间的说明' background.mode=1)");
  for (const std::string& command : commands) require_accepted(canvas->Modify(command), command);
  const DrawingPicture picture(*canvas, "");

  for (const PictureBackground background : {PictureBackground::White, PictureBackground::Transparent}) {
    ExportOptions options;
    options.background = background;
    options.scale = 2;  // rows enough for several bands
    const QImage written = exportedPng(picture, options);
    const QImage painted = paintedWhole(picture, options).convertToFormat(written.format());
    ASSERT_EQ(written.size(), painted.size());
    // A row written wrong (left out, or another row's pixels) is far off.
    int far = 0, drawn = 0;
    for (int row = 0; row < written.height(); ++row)
      for (int x = 0; x < written.width(); ++x) {
        const QRgb a = written.pixel(x, row), b = painted.pixel(x, row);
        drawn += b != painted.pixel(0, 0);
        far += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))}) > 24;
      }
    EXPECT_GT(drawn, written.width() * 20) << "the drawing is in the picture";
    EXPECT_EQ(far, 0) << (background == PictureBackground::White ? "white" : "clear")
                      << ": pixels far from the picture painted whole";
  }
}

}  // namespace
}  // namespace flow::ui
