// The view's arithmetic between pixels and drawing units: the zoom steps from wherever a fit
// or a pinch left the scale, and the drawing point under a pixel, which must be the one the
// click handler computes (truncated, never rounded), so that what is hit is what is clicked.
#include <gtest/gtest.h>

#include "ui/view_scale.h"

namespace flow::ui {
namespace {

TEST(ViewScale, AZoomBesideAStepCountsAsThatStepAndOneFurtherIsTheNext) {
  struct Case {
    float from, up, down;
  };
  const Case cases[] = {
      {1.0f, 1.25f, 0.8f},
      {0.99f, 1.25f, 0.8f},   // a fit to 99 %: as good as 100 %, so up is 125 %
      {1.01f, 1.25f, 0.8f},
      {0.97f, 1.0f, 0.8f},    // far enough below 100 % for 100 % to be a step up
      {1.04f, 1.25f, 1.0f},
      {0.37f, 0.4f, 0.3f},
      {0.1f, 0.125f, 0.1f},   // the ends hold
      {4.0f, 4.0f, 3.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ViewScale::stepUp(c.from), c.up) << c.from;
    EXPECT_FLOAT_EQ(ViewScale::stepDown(c.from), c.down) << c.from;
  }
}

TEST(ViewScale, TheDrawingPointUnderAPixelIsTruncatedAsTheClickHandlerTruncatesIt) {
  struct Case {
    float zoom;
    QPoint scroll, pixel, point;
  };
  const Case cases[] = {
      {0.37f, {0, 0}, {7, 3}, {75, 32}},            // 28 / 0.37 = 75.7, 12 / 0.37 = 32.4
      {2.5f, {100, 40}, {3, 7}, {104, 51}},         // 12 / 2.5 = 4.8, 28 / 2.5 = 11.2
      {1.25f, {0, 0}, {1, 2}, {3, 6}},              // 3.2 and 6.4
      {0.3f, {1000, 2000}, {5, 5}, {1066, 2066}},   // 66.7 each
      {1.0f, {10, 10}, {5, 5}, {30, 30}},
  };
  for (const Case& c : cases) {
    ViewScale scale;
    scale.setZoom(c.zoom);
    scale.setScroll(c.scroll);
    EXPECT_EQ(scale.drawingPoint(c.pixel), c.point) << c.zoom << " at " << c.pixel.x() << "," << c.pixel.y();
  }
}

}  // namespace
}  // namespace flow::ui
