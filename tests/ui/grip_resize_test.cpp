// Resizing a block from its grips on the real window: whatever the press lands on (a
// selection handle, the few pixels just outside an edge, the edge itself), the block is the
// selected object and the release is followed as for a drag inside it: the caption fits the
// new box, the connectors end at it and the handles frame it.

#include <gtest/gtest.h>

#include <QRect>
#include <string>
#include <vector>

#include "tests/ui/user_session.h"

namespace flow::ui {
namespace {

class GripResize : public testing::UserSession {
 protected:
  // An ellipse oval_1 at (700, 500) 500 x 300 joined by a connector to the rectangle r_1 at
  // (700, 1700) 500 x 200, which is selected last.
  void SetUp() override {
    UserSession::SetUp();
    if (HasFatalFailure()) return;
    press("新建任务");
    clickCanvas(950, 650);
    press("转填任务");
    clickCanvas(950, 1800);
    press("新建流向");
    clickCanvas(750, 650);
    clickCanvas(720, 1800);
    ASSERT_TRUE(exists("line_1j"));
    clickCanvas(720, 1800);
    ASSERT_EQ(designer_->selected_object(), "r_1");
    ASSERT_EQ(box("r_1"), QRect(700, 1700, 500, 200));
  }

  QRect box(const std::string& name) {
    const engine::Object& o = object(name);
    return QRect(o.x, o.y, o.width, o.height);
  }

  // The handles as the view paints them (drawing units): left top, right top, left bottom,
  // right bottom; none without a frame.
  std::vector<QRect> handles() const {
    std::vector<QRect> boxes;
    if (const auto& frame = designer_->selection().handle_frame())
      for (const engine::Box& square : handle_boxes(*frame))
        boxes.push_back(QRect(static_cast<int>(square.left), static_cast<int>(square.top),
                              static_cast<int>(square.right - square.left),
                              static_cast<int>(square.bottom - square.top)));
    return boxes;
  }

  // The caption takes the middle two thirds of its shape.
  QRect fittedCaption(const QRect& shape) {
    return QRect(shape.x() + shape.width() / 6, shape.y() + shape.height() / 6,
                 shape.width() * 2 / 3, shape.height() * 2 / 3);
  }

  struct Segment {
    std::string name;
    int x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
  };
  std::vector<Segment> connector() {
    std::vector<Segment> segments;
    for (const char* name : {"line_1", "line_1a", "line_1b", "line_1h", "line_1i", "line_1j"}) {
      if (const engine::Object* o = canvas_.Find(name))
        segments.push_back({name, o->x1, o->y1, o->x2, o->y2});
    }
    return segments;
  }

  // What the follow-up of a drag inside the block leaves: selected, caption fitted, handles
  // framing the box, and a connector that a fresh redraw would not move.
  void expectFollowedUp(const QRect& expected, const char* what, const std::string& block = "r_1") {
    const std::string caption = block + "_text";
    EXPECT_EQ(designer_->selected_object(), block) << what;
    EXPECT_EQ(box(block), expected) << what;
    EXPECT_EQ(box(caption), fittedCaption(expected)) << what;
    EXPECT_TRUE(showsRed(caption)) << what << ": the block shows the highlight";
    ASSERT_EQ(handles().size(), 4u) << what;
    EXPECT_EQ(handles()[0].topLeft(), expected.topLeft() - QPoint(20, 20)) << what;
    EXPECT_EQ(handles()[3].topLeft(),
              QPoint(expected.x() + expected.width() + 10, expected.y() + expected.height() + 10))
        << what;
    const std::vector<Segment> drawn = connector();
    designer_->redraw_lines();
    EXPECT_EQ(connector(), drawn) << what << ": the connector did not follow the block";
  }
};

struct GripCase {
  const char* what;
  QPoint from, by;  // drawing units
  QRect expected;
};

void PrintTo(const GripCase& c, std::ostream* os) { *os << c.what; }

class DragFromAGrip : public GripResize, public ::testing::WithParamInterface<GripCase> {};

TEST_P(DragFromAGrip, ResizesTheSelectedBlockAndIsFollowedUp) {
  const GripCase& c = GetParam();
  dragCanvas(c.from.x(), c.from.y(), c.from.x() + c.by.x(), c.from.y() + c.by.y());
  expectFollowedUp(c.expected, c.what);
}

// r_1 spans 700..1200 across and 1700..1900 down; its handles sit 8 to 20 units outside.
INSTANTIATE_TEST_SUITE_P(
    Grips, DragFromAGrip,
    ::testing::Values(
        GripCase{"bottom right handle", {1216, 1916}, {300, 100}, QRect(700, 1700, 800, 300)},
        GripCase{"top left handle", {684, 1684}, {-100, -100}, QRect(600, 1600, 600, 300)},
        GripCase{"just outside the right edge", {1208, 1800}, {200, 0},
                 QRect(700, 1700, 700, 200)},
        GripCase{"just outside the bottom edge", {900, 1908}, {0, 120},
                 QRect(700, 1700, 500, 320)},
        GripCase{"on the left edge", {700, 1800}, {-80, 0}, QRect(620, 1700, 580, 200)}));

TEST_F(GripResize, GripOfABlockNotSelectedSelectsItAsTheResizeStarts) {
  clickCanvas(2000, 1200);  // the background: nothing selected
  ASSERT_EQ(designer_->selected_object(), "sizing_grid");
  dragCanvas(1208, 1800, 1408, 1800);
  expectFollowedUp(QRect(700, 1700, 700, 200), "right edge of an unselected block");
  if (HasFatalFailure()) return;
  EXPECT_EQ(object("oval_1_text").look().color, 0) << "only one block shows the highlight";
}

// An ellipse is hit only inside its curve, so a press on the corner of its box, or just
// beyond it, lands on the background for the click; the drag still resizes the ellipse and
// the release must follow it up as a resize from inside.
TEST_F(GripResize, CornerOfAnEllipsesBoxOutsideTheCurveResizesAndIsFollowedUp) {
  struct Case {
    const char* what;
    QPoint from, by;  // drawing units; oval_1 spans 700..1200 across and 500..800 down
    QRect expected;
  };
  const Case cases[] = {
      {"bottom right corner of the box", {1200, 800}, {100, 100}, QRect(700, 500, 600, 400)},
      {"just beyond the top left corner", {694, 494}, {-100, -60}, QRect(600, 440, 600, 360)},
  };
  for (const Case& c : cases) {
    clickCanvas(2000, 1200);  // nothing selected
    ASSERT_EQ(designer_->selected_object(), "sizing_grid");
    dragCanvas(c.from.x(), c.from.y(), c.from.x() + c.by.x(), c.from.y() + c.by.y());
    expectFollowedUp(c.expected, c.what, "oval_1");
    if (HasFatalFailure()) return;
    EXPECT_FALSE(showsRed("r_1_text")) << c.what << ": only the ellipse shows the highlight";
    // Back to where the table starts from, for the next case.
    ASSERT_EQ(canvas_.Modify("oval_1.x=700 oval_1.y=500 oval_1.width=500 oval_1.height=300"), "");
  }
}

TEST_F(GripResize, ClickOnAHandleKeepsTheBlockSelectedAndTheHandlesInPlace) {
  const std::vector<QRect> before = handles();
  ASSERT_EQ(before.size(), 4u);
  for (std::size_t i = 0; i < before.size(); ++i) {
    const QRect at = before[i];
    clickCanvas(at.x() + 6, at.y() + 6);
    EXPECT_EQ(designer_->selected_object(), "r_1") << i;
    EXPECT_EQ(box("r_1"), QRect(700, 1700, 500, 200)) << i;
    EXPECT_TRUE(showsRed("r_1_text")) << i;
    EXPECT_EQ(handles(), before) << "after a click on handle " << i;
    EXPECT_TRUE(showsHandlesAround({700, 1700, 1200, 1900})) << "painted black, never red";
  }
}

}  // namespace
}  // namespace flow::ui
