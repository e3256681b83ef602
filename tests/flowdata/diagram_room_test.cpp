// The room a diagram finds for labels: a box is free of lines exactly when no line taken runs
// through it, whatever the lines' lengths and slopes, as a look along every line finds.
#include <gtest/gtest.h>

#include <random>

#include "flowdata/diagram_room.h"

namespace flow::testing {
namespace {

// Whether the line from a to b has a point inside the box or on its edge, looked at in small
// steps along it.
bool line_meets(const Point& a, const Point& b, const Box& box) {
  const int steps = 4000;
  for (int i = 0; i <= steps; ++i) {
    const double x = a.x + static_cast<double>(b.x - a.x) * i / steps;
    const double y = a.y + static_cast<double>(b.y - a.y) * i / steps;
    if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom) return true;
  }
  return false;
}

TEST(DiagramRoom, FindsEveryLineThatRunsThroughABox) {
  std::mt19937 random(20270101);
  std::uniform_int_distribution<int> position(-20000, 20000), side(40, 400);
  const std::vector<Box> blocks(10, Box::OfSize(0, 0, 500, 300));
  DiagramRoom room(blocks);
  std::vector<std::pair<Point, Point>> lines;
  for (int i = 0; i < 60; ++i) {
    Route route;
    Point a{position(random), position(random)};
    // Level, upright and slanting lines, short and across the whole area.
    Point b = i % 3 == 0 ? Point{position(random), a.y} : i % 3 == 1 ? Point{a.x, position(random)} : Point{position(random), position(random)};
    route.push_back(a);
    route.push_back(b);
    room.take_route(route);
    lines.emplace_back(a, b);
  }
  int met = 0;
  for (int i = 0; i < 800; ++i) {
    const Box probe = Box::OfSize(position(random), position(random), side(random), side(random));
    const Box around = probe.Widened(20);
    bool any = false, near = false;
    for (const auto& [a, b] : lines) {
      any = any || line_meets(a, b, probe);
      near = near || line_meets(a, b, around);
    }
    // A step along a line may jump the corner of a box: a box the steps meet is taken, and
    // one no step comes near is free.
    if (any) ++met;
    if (any) {
      EXPECT_FALSE(room.is_free(probe, true)) << probe.left << "," << probe.top;
    }
    if (!near) {
      EXPECT_TRUE(room.is_free(probe, true)) << probe.left << "," << probe.top;
    }
    EXPECT_TRUE(room.is_free(probe, false));
  }
  EXPECT_GT(met, 20);
  // A box on no line is free; one a line runs through is not.
  EXPECT_TRUE(room.is_free(Box::OfSize(30000, 30000, 100, 100), true));
  EXPECT_FALSE(room.is_free(Box::OfSize(lines[0].first.x - 5, lines[0].first.y - 5, 10, 10), true));
}

TEST(DiagramRoom, TakesTheFirstFreePlaceOrTheFirstOfAll) {
  DiagramRoom room(std::vector<Box>{Box::OfSize(0, 0, 500, 300)});
  room.take(Box::OfSize(0, 0, 500, 300));
  const Box taken = Box::OfSize(100, 100, 50, 50), free = Box::OfSize(1000, 1000, 50, 50);
  EXPECT_EQ(room.take_first_free({taken, free}, false).left, free.left);
  // Now both are taken: the first is answered.
  EXPECT_EQ(room.take_first_free({taken, free}, false).left, taken.left);
}

}  // namespace
}  // namespace flow::testing
