// A lane object: a box whose header band on the left is all that a hit finds, so that what
// lies behind its inside (the background) is hit there; its type word read and written back.

#include <gtest/gtest.h>

#include "tests/engine/canvas_fixture.h"

namespace {

class LaneObject : public DrawingCanvas {};

TEST_F(LaneObject, OnlyItsHeaderBandIsHit) {
  Run("create rectangle(name=behind x=0 y=0 width=5000 height=3000 visible=1)");
  Run("create lane(name=lane_1 x=100 y=200 width=3000 height=1000 text='申请人' visible=1)");
  EXPECT_EQ(canvas.Describe("lane_1.type lane_1.text"), "lane\n申请人");
  const struct {
    const char* where;
    int x, y;
    const char* hit;
  } cases[] = {
      {"the header's top left corner", 100, 200, "lane_1"},
      {"inside the header", 100 + engine::kLaneHeaderWidth / 2, 700, "lane_1"},
      {"just right of the header", 100 + engine::kLaneHeaderWidth, 700, "behind"},
      {"the middle of the lane", 1600, 700, "behind"},
      {"below the lane, under the header", 150, 1300, "behind"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(canvas.ObjectAt(c.x, c.y), c.hit);
  }
}

TEST_F(LaneObject, IsCreatedFromItsTypeWordInAnyCase) {
  Run("create Lane(name=lane_2 x=0 y=0 width=100 height=100)");
  EXPECT_EQ(canvas.Describe("lane_2.type"), "lane");
}

}  // namespace
