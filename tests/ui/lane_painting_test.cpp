// A lane as the painter shows it, on the screen and in every picture: its frame, its header
// band filled with its name in it, one character under the other, and an inside that lets
// what lies behind it show.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "engine/canvas.h"
#include "engine/object.h"
#include "render/canvas_painter.h"
#include "render/drawing_picture.h"
#include "render/export_options.h"
#include "render/picture_writers.h"
#include "tests/cli/lane_drawings.h"
#include "tests/support/stop_test.h"
#include "tests/ui/canvas_test_support.h"

namespace flow::ui {
namespace {

// A canvas holding one lane of 1200 x 720 units at (40, 40): red letters, a light band.
class LaneCanvas {
 public:
  explicit LaneCanvas(const std::string& title) {
    canvas_.SetDataObject("d_flow_design_draw");
    canvas_.InsertRow(0);
    const std::string answer = canvas_.Modify(
        "create lane(name=lane_1 x=40 y=40 width=1200 height=720 text='" + title +
        "' pen.width=5 pen.color=0 brush.hatch=6 brush.color=16314086 color=255"
        " font.face='宋体' font.height=-12)");
    EXPECT_EQ(answer, "");
  }
  const engine::Object& lane() const {
    const engine::Object* found = canvas_.Find("lane_1");
    flow::testing::require(found != nullptr, "no lane");
    return *found;
  }

 private:
  engine::Canvas canvas_;
};

// The pixels of `area` that satisfy `test`.
template <class Test>
int pixelsIn(const QImage& image, const QRect& area, Test test) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (test(QColor(image.pixel(x, y)))) ++count;
  return count;
}

QImage painted(const engine::Object& object) {
  QImage image(340, 220, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  CanvasPainter::beginUnits(painter);
  CanvasPainter().paintObject(painter, object);
  return image;
}

TEST(LanePainting, TheHeaderIsFilledAndNamedAndTheInsideLeftClear) {
  testing::ensureApplication();
  const LaneCanvas canvas("申请人");
  const QImage image = painted(canvas.lane());
  // Pixels: the lane spans (10, 10) to (310, 190); its header the first 40 of them.
  const QRect header(12, 12, 36, 176), inside(60, 20, 240, 160);
  const auto fill = [](const QColor& c) { return c.red() == 230 && c.green() == 238 && c.blue() == 248; };
  const auto letters = [](const QColor& c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; };
  EXPECT_GT(pixelsIn(image, header, fill), header.width() * header.height() / 2);
  EXPECT_GT(pixelsIn(image, header, letters), 20) << "the name shows in the header";
  EXPECT_EQ(pixelsIn(image, inside, [](const QColor& c) { return c != Qt::white; }), 0);
  // Written downward: the letters reach far more down than across.
  int top = image.height(), bottom = -1;
  for (int y = header.top(); y <= header.bottom(); ++y)
    if (pixelsIn(image, QRect(header.left(), y, header.width(), 1), letters) > 0) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  EXPECT_GT(bottom - top, 3 * header.width() / 2);
  // The frame: the pen along the lane's right edge.
  EXPECT_GT(pixelsIn(image, QRect(308, 60, 4, 100), [](const QColor& c) { return c.lightness() < 80; }), 50);
}

TEST(LanePainting, ANamelessLaneShowsItsBandAlone) {
  testing::ensureApplication();
  const LaneCanvas canvas("");
  const QImage image = painted(canvas.lane());
  const auto letters = [](const QColor& c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; };
  EXPECT_EQ(pixelsIn(image, QRect(12, 12, 36, 176), letters), 0);
}

TEST(LanePainting, AnExportedPictureShowsTheLanesWithTheirBlocks) {
  testing::ensureApplication();
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  flow::testing::DrawingBuilder draw(canvas);
  flowtool_run::lane(draw, 1, "申请人");
  flowtool_run::lane(draw, 2, "部门经理");
  flowtool_run::block_in(draw, "r_1", "申请", 1, 1);
  draw.assign("lane_1.brush.hatch=6 lane_1.brush.color=16314086 lane_2.brush.hatch=6 lane_2.brush.color=16314086");
  ASSERT_EQ(draw.error(), "");
  const DrawingPicture picture(canvas, "");
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  ASSERT_EQ(writePng(picture, ExportOptions{}, png).problem, ExportProblem::None);
  QImage image;
  ASSERT_TRUE(image.loadFromData(png.data(), "PNG"));
  // The picture holds both lanes (5000 x 2000 units at a quarter: 1250 x 500 pixels and the
  // margins), their header bands in their fill down the left.
  EXPECT_GE(image.width(), 1250);
  EXPECT_GE(image.height(), 500);
  const auto fill = [](const QColor& c) { return c.red() == 230 && c.green() == 238 && c.blue() == 248; };
  const int margin = ExportOptions{}.marginPixels;
  EXPECT_GT(pixelsIn(image, QRect(margin + 5, margin + 20, 25, image.height() - 2 * margin - 40), fill), 5000);
}

}  // namespace
}  // namespace flow::ui
