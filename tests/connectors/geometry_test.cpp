// Routing arithmetic: anchors, bends and arrow heads for every branch of the rules.

#include "connectors/geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace flow {
namespace {

enum class Kind { Straight, OneBend, TwoBend, Arrow };

struct GeometryCase {
  const char* name;
  Kind kind;
  std::vector<int> in;
  // Straight: start anchor, end anchor, arrow base, barb 1, barb 2.
  // OneBend: bend point, end anchor, arrow base, barb 1, barb 2.
  // TwoBend: bend_x, bend_y, bend_mid, arrow base, barb 1, barb 2.
  // Arrow: barb 1, barb 2.
  std::vector<int> out;
};

// The barbs always follow from the arrow base and the tip, so every route case checks them too.
std::vector<int> with_barbs(std::vector<int> v, int lx, int ly, int tip_x, int tip_y) {
  int x1, y1, x2, y2;
  wf_getarrow(lx, ly, tip_x, tip_y, x1, y1, x2, y2);
  v.insert(v.end(), {x1, y1, x2, y2});
  return v;
}

std::vector<int> compute(const GeometryCase& c) {
  const auto& i = c.in;
  switch (c.kind) {
    case Kind::Straight: {
      int sx, sy, ex, ey, lx, ly;
      EXPECT_EQ(0, wf_getxy(i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], sx, sy, ex, ey, lx,
                            ly));
      return with_barbs({sx, sy, ex, ey, lx, ly}, lx, ly, ex, ey);
    }
    case Kind::OneBend: {
      int bx, by, ex, ey, lx, ly;
      EXPECT_EQ(0, wf_getbendxy(i[0], i[1], i[2], i[3], i[4], i[5], bx, by, ex, ey, lx, ly));
      return with_barbs({bx, by, ex, ey, lx, ly}, lx, ly, ex, ey);
    }
    case Kind::TwoBend: {
      int bx, by, mid, lx, ly;
      two_side_bend(i[0], i[1], i[2], i[3], bx, by, mid, lx, ly);
      return with_barbs({bx, by, mid, lx, ly}, lx, ly, i[2], i[3]);
    }
    case Kind::Arrow: {
      int x1, y1, x2, y2;
      wf_getarrow(i[0], i[1], i[2], i[3], x1, y1, x2, y2);
      return {x1, y1, x2, y2};
    }
  }
  return {};
}

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class Geometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, GivesTheExpectedPoints) { EXPECT_EQ(GetParam().out, compute(GetParam())); }

const GeometryCase kCases[] = {
    // --- straight route (wf_getxy); in: sx1, sy1, ex1, ey1, sw, sh, ew, eh ---
    {"SameTopEndRight", Kind::Straight, {100, 100, 500, 100, 200, 100, 200, 100},
     {300, 150, 500, 150, 480, 150, 480, 170, 480, 130}},
    {"SameTopEndLeftOddHeight", Kind::Straight, {500, 100, 100, 100, 200, 100, 200, 101},
     {500, 150, 300, 150, 320, 150, 320, 130, 320, 170}},
    {"SameLeftEndBelow", Kind::Straight, {100, 100, 100, 400, 200, 100, 200, 100},
     {200, 200, 200, 400, 200, 380, 220, 380, 180, 380}},
    // Equal left edges win over equal tops: the boxes are joined top to bottom.
    {"SameLeftAndTopGoesUp", Kind::Straight, {100, 100, 100, 100, 200, 100, 50, 50},
     {200, 100, 125, 150, 125, 170, 105, 170, 145, 170}},
    {"OddWidthMiddle", Kind::Straight, {101, 0, 101, 100, 51, 0, 51, 0},
     {126, 0, 126, 100, 126, 80, 146, 80, 106, 80}},
    {"NegativeMiddleTruncatesTowardZero", Kind::Straight, {-101, 0, -101, 100, 51, 10, 51, 10},
     {-75, 10, -75, 100, -75, 80, -55, 80, -95, 80}},
    {"EndRightOverlappingAbove", Kind::Straight, {100, 400, 150, 100, 200, 100, 200, 100},
     {200, 400, 250, 200, 250, 220, 230, 220, 270, 220}},
    {"EndRightOverlappingBelow", Kind::Straight, {100, 100, 150, 400, 200, 100, 200, 100},
     {200, 200, 250, 400, 250, 380, 270, 380, 230, 380}},
    {"EndRightTouchingUsesVerticalEdges", Kind::Straight, {100, 100, 200, 300, 100, 100, 100, 100},
     {200, 150, 200, 350, 180, 350, 180, 370, 180, 330}},
    {"EndRightApart", Kind::Straight, {100, 100, 400, 300, 100, 100, 100, 100},
     {200, 150, 400, 350, 380, 350, 380, 370, 380, 330}},
    {"EndLeftApart", Kind::Straight, {500, 100, 100, 300, 100, 100, 100, 100},
     {500, 150, 200, 350, 220, 350, 220, 330, 220, 370}},
    {"EndLeftTouchingUsesVerticalEdges", Kind::Straight, {200, 100, 100, 300, 100, 100, 100, 100},
     {200, 150, 200, 350, 220, 350, 220, 330, 220, 370}},
    {"EndLeftOverlappingAbove", Kind::Straight, {200, 400, 100, 100, 200, 100, 200, 100},
     {300, 400, 200, 200, 200, 220, 180, 220, 220, 220}},
    {"EndLeftOverlappingBelow", Kind::Straight, {200, 100, 100, 400, 200, 100, 200, 100},
     {300, 200, 200, 400, 200, 380, 220, 380, 180, 380}},

    // --- one-side bend (wf_getbendxy); in: sx, sy, ex, ey, ew, eh ---
    {"BendIntoTopFromLeft", Kind::OneBend, {300, 150, 500, 300, 200, 100},
     {600, 150, 600, 300, 600, 280, 620, 280, 580, 280}},
    {"BendLevelTopStartRightOfLeftEdgeEntersTop", Kind::OneBend, {500, 150, 400, 150, 200, 100},
     {500, 150, 500, 150, 500, 130, 520, 130, 480, 130}},
    {"BendLevelTopStartLeftOfLeftEdgeEntersBottom", Kind::OneBend, {300, 150, 400, 150, 200, 100},
     {500, 150, 500, 250, 500, 270, 480, 270, 520, 270}},
    {"BendFromRightIntoTopBelow", Kind::OneBend, {700, 150, 100, 300, 200, 100},
     {200, 150, 200, 300, 200, 280, 220, 280, 180, 280}},
    {"BendFromRightIntoBottomAbove", Kind::OneBend, {700, 400, 100, 100, 200, 100},
     {200, 400, 200, 200, 200, 220, 180, 220, 220, 220}},
    {"BendFromLeftIntoBottomAbove", Kind::OneBend, {100, 400, 300, 100, 200, 101},
     {400, 400, 400, 201, 400, 221, 380, 221, 420, 221}},

    // --- two-side bend; in: start anchor, end anchor ---
    {"TwoBendEndRight", Kind::TwoBend, {300, 150, 500, 350},
     {400, 150, 350, 480, 350, 480, 370, 480, 330}},
    {"TwoBendEndLeftBendsRightOfStart", Kind::TwoBend, {500, 150, 200, 350},
     {650, 150, 350, 220, 350, 220, 330, 220, 370}},
    {"TwoBendOddDistanceTruncates", Kind::TwoBend, {300, 150, 501, 350},
     {400, 150, 350, 481, 350, 481, 370, 481, 330}},
    {"TwoBendSameXArrivesFromRight", Kind::TwoBend, {300, 150, 300, 350},
     {300, 150, 350, 320, 350, 320, 330, 320, 370}},
    {"TwoBendNegativeTruncatesTowardZero", Kind::TwoBend, {-301, 0, 0, 100},
     {-150, 0, 100, -20, 100, -20, 120, -20, 80}},

    // --- arrow head; in: base, tip ---
    {"ArrowPointsLeft", Kind::Arrow, {120, 50, 100, 50}, {120, 30, 120, 70}},
    {"ArrowPointsRight", Kind::Arrow, {80, 50, 100, 50}, {80, 70, 80, 30}},
    {"ArrowPointsUp", Kind::Arrow, {100, 70, 100, 50}, {80, 70, 120, 70}},
    {"ArrowPointsDown", Kind::Arrow, {100, 30, 100, 50}, {120, 30, 80, 30}},
    {"ArrowBaseOnTipPointsDown", Kind::Arrow, {50, 50, 50, 50}, {70, 30, 30, 30}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Geometry, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flow
