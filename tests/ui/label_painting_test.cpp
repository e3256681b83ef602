// What a decision and a connector's label look like: the diamond filled between the middles
// of its box's sides; the label on its white ground over the line at the middle of the longest
// leg, on the screen whatever part of it a repaint exposes, red while its connector is
// selected, and in every picture of the drawing.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/connector_label.h"
#include "render/canvas_painter.h"
#include "render/drawing_picture.h"
#include "tests/support/stop_test.h"
#include "tests/ui/canvas_test_support.h"

namespace flow::ui {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

class Labels : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    canvas_ = testing::drawingCanvas();
    // A straight connector across the picture, 400 units (100 pixels) down.
    run("create line(name=line_1 x1=40 y1=400 x2=1560 y2=400 pen.width=4 tag='r_1|r_2@0')");
    run("create line(name=line_1h x1=1560 y1=400 x2=1580 y2=400 pen.width=4 tag='r_1|r_2@0')");
  }
  void run(const std::string& command) { flow::testing::require_accepted(canvas_->Modify(command), command); }
  const engine::Object& first() const { return *canvas_->Find("line_1"); }
  // The ground in pixels of a picture painted at full size.
  QRect groundPixels() const {
    const QRectF units = CanvasPainter::labelGround(*canvas_, first());
    return QRectF(units.topLeft() / 4, units.bottomRight() / 4).toAlignedRect();
  }
  // Pixels of `colour`-ish ink (dark, or red) inside `area`.
  static int inkIn(const QImage& image, const QRect& area, bool red = false) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        ink += red ? (c.red() > 150 && c.green() < 120 && c.blue() < 120) : c.lightness() < 128;
      }
    return ink;
  }
  std::unique_ptr<engine::Canvas> canvas_;
};

TEST_F(Labels, ADiamondIsFilledBetweenTheMiddlesOfItsBoxsSides) {
  run("create diamond(name=dec_1 x=40 y=40 width=320 height=320 pen.width=5 brush.hatch=6 "
      "brush.color=255)");
  const engine::Object& diamond = *canvas_->Find("dec_1");
  QImage image(100, 100, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    CanvasPainter::beginUnits(painter);
    CanvasPainter().paintObject(painter, diamond);
  }
  EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(50, 16), QColor(255, 0, 0)) << "near the top corner, inside";
  EXPECT_EQ(image.pixel(20, 20), kWhite) << "the box's corner is outside the diamond";
  EXPECT_EQ(image.pixel(80, 80), kWhite);
  EXPECT_LT(image.pixelColor(30, 30).lightness(), 100) << "the outline runs between the corners";
}

TEST_F(Labels, TheLabelLiesOnItsWhiteGroundOverTheLineAndMovesWithIt) {
  QImage plain = testing::renderCanvas(*canvas_, {400, 200});
  EXPECT_GT(inkIn(plain, QRect(190, 99, 20, 3)), 0) << "the line runs through the middle";
  run("line_1.label='同意'");
  const QRect ground = groundPixels();
  ASSERT_TRUE(ground.contains(200, 100)) << "at the middle of the line";
  QImage labelled = testing::renderCanvas(*canvas_, {400, 200});
  EXPECT_GT(inkIn(labelled, ground.adjusted(2, 2, -2, -2)), 8) << "its letters";
  EXPECT_EQ(inkIn(labelled, QRect(ground.left() + 1, 100, 1, 1)), 0) << "the ground hides the line";
  EXPECT_EQ(inkIn(labelled, QRect(ground.left() + 1, ground.top() - 10, ground.width() - 2, 8)), 0)
      << "nothing above it";
  // Redrawn 100 pixels lower, the line takes its label along.
  run("line_1.y1=800 line_1.y2=800");
  labelled = testing::renderCanvas(*canvas_, {400, 300});
  EXPECT_EQ(inkIn(labelled, ground.adjusted(2, 2, -2, -2)), 0);
  EXPECT_GT(inkIn(labelled, ground.translated(0, 100).adjusted(2, 2, -2, -2)), 8);
}

TEST_F(Labels, ARepaintOfPartOfTheGroundPaintsThatPart) {
  run("line_1.label='同意'");
  const QRectF ground = CanvasPainter::labelGround(*canvas_, first());
  // Only the strip above the line: the line itself is not in it.
  const QRectF strip(ground.left(), ground.top(), ground.width(), 400 - 8 - ground.top());
  QImage image(400, 200, QImage::Format_ARGB32);
  image.fill(Qt::gray);
  int painted = 0;
  {
    QPainter painter(&image);
    CanvasPainter::beginUnits(painter);
    painter.setClipRect(strip);
    CanvasPainter objects;
    painted = objects.paint(painter, *canvas_, strip);
  }
  run("line_1.label=''");
  QImage unlabelled(400, 200, QImage::Format_ARGB32);
  QPainter painter(&unlabelled);
  CanvasPainter::beginUnits(painter);
  EXPECT_EQ(painted, CanvasPainter().paint(painter, *canvas_, strip) + 1) << "the label, and no line";
  const QRect shown = QRectF(strip.topLeft() / 4, strip.bottomRight() / 4).toAlignedRect().adjusted(1, 1, -1, -1);
  EXPECT_EQ(image.pixel(shown.left(), shown.top()), kWhite) << "its ground";
}

TEST_F(Labels, ASelectedConnectorsLabelIsRed) {
  run("line_1.label='同意'");
  Highlight highlight;
  highlight.lines.insert(&first());
  QImage image(400, 200, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    CanvasPainter::beginUnits(painter);
    CanvasPainter objects;
    objects.setHighlight(&highlight);
    objects.paint(painter, *canvas_, QRectF(0, 0, 1600, 800));
  }
  EXPECT_GT(inkIn(image, groundPixels(), true), 8);
}

TEST_F(Labels, EveryPictureOfTheDrawingShowsTheLabelOverTheDrawing) {
  run("line_1.label='同意并转交财务部门复核'");
  const DrawingPicture picture(*canvas_, "");
  const QRectF ground = CanvasPainter::labelGround(*canvas_, first());
  EXPECT_TRUE(picture.extent().contains(ground)) << "the picture reaches round the label";
  ASSERT_GE(picture.objectCount(), 3u);
  EXPECT_EQ(picture.bounds(picture.objectCount() - 1), ground) << "painted last, over everything";
  QImage image(400, 200, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    CanvasPainter::beginUnits(painter);
    CanvasPainter objects;
    picture.paint(painter, objects, QRectF(0, 0, 1600, 800));
  }
  EXPECT_GT(inkIn(image, groundPixels().adjusted(2, 2, -2, -2)), 30);
  EXPECT_EQ(inkIn(image, QRect(groundPixels().left() + 1, 100, 1, 1)), 0);
}

}  // namespace
}  // namespace flow::ui
