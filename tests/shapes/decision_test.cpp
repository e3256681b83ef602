// A decision block: a diamond placed like every block, its caption in the middle half of its
// width and three fifths of its height, moved and resized with its caption and connectors following, hit inside the diamond
// only, and joined by connectors that end on its outline.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/shapes/designer_fixture.h"

namespace flow::testing {
namespace {

class Decision : public DesignerTest {
 protected:
  // The decision tool armed and the canvas clicked at (x, y), as its button and a click do.
  std::string place(int x, int y) {
    arm(std::string(kind_row(NodeKind::Decision).tool_state));
    clickAt(x, y);
    return d.placing().last_block(NodeKind::Decision);
  }
  engine::Box box(const std::string& name) const {
    const engine::Object* object = canvas.Find(name);
    require(object != nullptr, name + " is not on the canvas");
    return engine::FootprintOf(*object);
  }
  void release() {
    d.dw_drawing_lbuttonup();
    ws.runPosted();
  }
};

// Where (x, y) lies against the diamond in `b`: 0 on its outline, below 0 inside, above 0
// outside (|dx| / half width + |dy| / half height - 1).
double against_diamond(const engine::Box& b, std::int64_t x, std::int64_t y) {
  const double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
  return std::abs(x - cx) / (b.Width() / 2.0) + std::abs(y - cy) / (b.Height() / 2.0) - 1;
}

TEST_F(Decision, APlacedDecisionIsADiamondWithItsCaptionInItsMiddleSizedLikeTheLastOne) {
  const std::string first = place(1050, 850);
  ASSERT_EQ(first, "dec_1");
  EXPECT_EQ(describe("dec_1.type"), "diamond");
  EXPECT_EQ(box("dec_1"), engine::Box::OfSize(800, 700, 500, 300));  // centred on the click
  EXPECT_EQ(box("dec_1_text"), engine::Box::OfSize(925, 760, 250, 180));
  EXPECT_EQ(describe("dec_1_text.text"), "none");
  EXPECT_EQ(d.selection().object(), "dec_1");
  // The next one takes the size of the last one, resized.
  setBox("dec_1", 800, 700, 600, 400);
  EXPECT_EQ(place(2000, 2000), "dec_2");
  EXPECT_EQ(box("dec_2"), engine::Box::OfSize(1700, 1800, 600, 400));
  EXPECT_EQ(box("dec_2_text"), engine::Box::OfSize(1850, 1880, 300, 240));
}

TEST_F(Decision, ItsCaptionFollowsItsMovesAndResizesAndADraggedCaptionBringsIt) {
  place(1050, 850);  // 800, 700, 500 x 300
  setBox("dec_1", 600, 400, 500, 300);
  d.selection().set_object("dec_1");
  release();
  EXPECT_EQ(box("dec_1_text"), engine::Box::OfSize(725, 460, 250, 180));
  setBox("dec_1", 600, 400, 530, 270);
  release();
  EXPECT_EQ(box("dec_1_text"), engine::Box::OfSize(732, 454, 265, 162));
  ASSERT_EQ(canvas.Modify("dec_1_text.x=900 dec_1_text.y=700"), "");
  d.selection().set_object("dec_1_text");
  release();
  EXPECT_EQ(box("dec_1"), engine::Box::OfSize(900 - 132, 700 - 54, 530, 270));
  EXPECT_EQ(box("dec_1_text"), engine::Box::OfSize(900, 700, 265, 162));
}

TEST_F(Decision, AClickHitsTheDiamondNotTheCornersOfItsBox) {
  place(1050, 850);  // 800, 700 to 1300, 1000
  const struct {
    int x, y;
    const char* hit;
  } points[] = {
      {1050, 850, "dec_1_text"},  // its caption in the middle
      {820, 850, "dec_1"},        // just inside the left corner
      {1050, 715, "dec_1"},       // just below the top corner
      {830, 720, "sizing_grid"},  // the box's top left corner, outside the diamond
      {1280, 980, "sizing_grid"},
  };
  for (const auto& p : points) {
    canvas.SetPointerPosition(p.x, p.y);
    std::string answer = canvas.GetObjectAtPointer();
    EXPECT_EQ(answer.substr(0, answer.find('\t')), p.hit) << p.x << "," << p.y;
  }
}

TEST_F(Decision, ConnectorsInAndOutEndOnItsOutlineInEveryStyleAndFollowItsMoves) {
  place(1050, 850);
  const struct {
    const char* where;
    int x, y;
  } others[] = {{"right", 2500, 800}, {"below", 1000, 2000}, {"left above", -300, 100},
                {"right below, overlapping", 1300, 1400}};
  for (const auto& other : others) {
    for (int style = 0; style <= 2; ++style) {
      SCOPED_TRACE(std::string(other.where) + ", style " + std::to_string(style));
      d.wf_create_r_block(other.x, other.y, 517, 244, "2");
      std::string rect = d.placing().last_block(NodeKind::Rectangle);
      std::string from = "dec_1", to = rect;
      d.wf_draw_line(from, to, 0, style, 0);
      const int out = d.counters().connectors();
      from = rect, to = "dec_1";
      d.wf_draw_line(from, to, 0, style, 0);
      const int in = d.counters().connectors();
      for (int moved = 0; moved < 2; ++moved) {
        const engine::Box diamond = box("dec_1");
        const std::string leaves = "line_" + std::to_string(out), enters = "line_" + std::to_string(in) + "h";
        EXPECT_NEAR(against_diamond(diamond, number(leaves + ".x1"), number(leaves + ".y1")), 0, 0.01);
        EXPECT_NEAR(against_diamond(diamond, number(enters + ".x2"), number(enters + ".y2")), 0, 0.01);
        setBox("dec_1", diamond.left + 130, diamond.top - 70, 500, 300);
        d.selection().set_object("dec_1");
        release();
      }
      setBox("dec_1", 800, 700, 500, 300);
      d.selection().set_object("dec_1");
      release();
    }
  }
}

}  // namespace
}  // namespace flow::testing
