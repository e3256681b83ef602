// A lane as the painter shows it, on the screen and in every picture: its frame, its header
// band filled with its name in it, one character under the other, and an inside that lets
// what lies behind it show.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "engine/object.h"
#include "render/canvas_painter.h"
#include "tests/ui/canvas_test_support.h"

namespace flow::ui {
namespace {

engine::Object lane(const std::string& title) {
  engine::Object object;
  object.name = "lane_1";
  object.type = engine::ObjectType::Lane;
  object.x = 40, object.y = 40, object.width = 1200, object.height = 720;
  object.text = title;
  object.pen_width = 5, object.pen_color = 0;
  object.brush_hatch = 6, object.brush_color = 0xF8EEE6;  // blue 248, green 238, red 230
  object.color = 255;                                     // red letters
  object.font_face = "宋体", object.font_height = -12;
  return object;
}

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
  const QImage image = painted(lane("申请人"));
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
  const QImage image = painted(lane(""));
  const auto letters = [](const QColor& c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; };
  EXPECT_EQ(pixelsIn(image, QRect(12, 12, 36, 176), letters), 0);
}

}  // namespace
}  // namespace flow::ui
