// Stacking order and hit testing under the pointer.

#include <climits>
#include <string>
#include <vector>

#include "tests/engine/canvas_fixture.h"

namespace {

std::vector<std::string> Names(const std::vector<const engine::Object*>& objects) {
  std::vector<std::string> names;
  for (const engine::Object* object : objects) names.push_back(object->name);
  return names;
}

using Strings = std::vector<std::string>;

TEST_F(DrawingCanvas, StackingIsSeparateFromCreationOrder) {
  Run("create rectangle(name=a) create rectangle(name=b) create rectangle(name=c)");
  EXPECT_EQ(canvas.SetPosition("a", "", true), 1);
  EXPECT_EQ(canvas.SetPosition("c", "", false), 1);
  EXPECT_EQ(Names(canvas.StackingOrder()), (Strings{"dummy", "sizing_grid", "c", "b", "a"}));
  EXPECT_EQ(Names(canvas.CreationOrder()), (Strings{"dummy", "sizing_grid", "a", "b", "c"}));
  EXPECT_EQ(canvas.Describe("canvas.objects"), "dummy\tsizing_grid\ta\tb\tc");
}

TEST_F(DrawingCanvas, SendToBackStaysInFrontOfTheBackground) {
  Run("create line(name=grid_line1 x1=0 y1=50 x2=500 y2=50)");
  Run("create rectangle(name=r_1 x=0 y=0 width=100 height=100)");
  canvas.SetPosition("grid_line1", "", false);
  EXPECT_EQ(Names(canvas.StackingOrder()), (Strings{"dummy", "sizing_grid", "grid_line1", "r_1"}));
  EXPECT_EQ(canvas.ObjectAt(300, 52), "grid_line1");
}

TEST_F(DrawingCanvas, SetPositionRefusesUnknownObjectOrBand) {
  Run("create text(name=t)");
  EXPECT_EQ(canvas.SetPosition("ghost", "", true), -1);
  EXPECT_EQ(canvas.SetPosition("t", "nowhere", true), -1);
  EXPECT_EQ(canvas.SetPosition("t", "Header", true), 1);
  EXPECT_EQ(canvas.Describe("t.band"), "header");
}

TEST_F(DrawingCanvas, TopmostObjectUnderThePointerIsHit) {
  Run("create ellipse(name=oval_1 x=100 y=100 width=300 height=200)");
  Run("create text(name=oval_1_text x=150 y=130 width=200 height=130)");
  canvas.SetPointerPosition(250, 200);
  EXPECT_EQ(canvas.GetObjectAtPointer(), "oval_1_text\t1");
  canvas.SetPosition("oval_1", "", true);
  EXPECT_EQ(canvas.GetObjectAtPointer(), "oval_1\t1");
  // The corner of the ellipse's box is outside the ellipse: the background is hit there.
  canvas.SetPointerPosition(105, 105);
  EXPECT_EQ(canvas.GetObjectAtPointer(), "sizing_grid\t1");
}

TEST_F(DrawingCanvas, PointerCountsFromTheScrolledOrigin) {
  Run("create rectangle(name=r_1 x=1000 y=2000 width=100 height=100)");
  canvas.SetPointerPosition(50, 50);
  EXPECT_EQ(canvas.GetObjectAtPointer(), "sizing_grid\t1");
  canvas.SetScrollPosition(1000, 2000);
  EXPECT_EQ(canvas.GetObjectAtPointer(), "r_1\t1");
}

TEST_F(DrawingCanvas, AnObjectHeldAtThePointerIsUnderItUntilThePointerMoves) {
  Run("create rectangle(name=r_1 x=1000 y=1000 width=100 height=100)");
  canvas.SetPointerPosition(1105, 1050);  // just outside the right edge
  ASSERT_EQ(canvas.GetObjectAtPointer(), "sizing_grid\t1");
  canvas.HoldAtPointer("r_1");
  EXPECT_EQ(canvas.GetObjectAtPointer(), "r_1\t1");
  canvas.SetPointerPosition(1106, 1050);
  EXPECT_EQ(canvas.GetObjectAtPointer(), "sizing_grid\t1");
  // An object destroyed while held is no longer under the pointer.
  canvas.HoldAtPointer("r_1");
  Run("destroy r_1");
  EXPECT_EQ(canvas.GetObjectAtPointer(), "sizing_grid\t1");
}

TEST_F(DrawingCanvas, LinesAreHitWithinTolerance) {
  Run("create line(name=line_1 x1=100 y1=100 x2=500 y2=100)");
  Run("create line(name=line_2 x1=1000 y1=1000 x2=1200 y2=1200)");
  // A pen from a file written by hand, far wider than any drawing uses: it is hit no wider
  // than it is shown, 256 units, so it cannot take the clicks of the whole canvas.
  Run("create line(name=line_3 x1=2000 y1=3000 x2=3000 y2=3000 pen.width=100000)");
  struct Probe {
    int x, y;
    const char* hit;
  };
  const Probe probes[] = {
      {300, 100, "line_1"},       {300, 107, "line_1"},       {300, 93, "line_1"},
      {300, 112, "sizing_grid"},  {95, 100, "line_1"},        {90, 100, "sizing_grid"},
      {506, 103, "line_1"},       {1100, 1100, "line_2"},     {1110, 1100, "line_2"},
      {1113, 1100, "sizing_grid"}, {1200, 1206, "line_2"},
      {2500, 3127, "line_3"},     {2500, 2873, "line_3"},     {2500, 3140, "sizing_grid"},
      {2500, 2000, "sizing_grid"}, {300, 100, "line_1"},
  };
  for (const Probe& probe : probes)
    EXPECT_EQ(canvas.ObjectAt(probe.x, probe.y), probe.hit) << probe.x << "," << probe.y;
}

TEST_F(DrawingCanvas, InvisibleObjectsAndTheColumnAreNeverHit) {
  Run("create rectangle(name=r_1 x=0 y=0 width=100 height=100)");
  Run("create rectangle(name=hidden x=0 y=0 width=100 height=100 visible=0)");
  EXPECT_EQ(canvas.ObjectAt(50, 50), "r_1");
  Run("r_1.visible=no");
  EXPECT_EQ(canvas.ObjectAt(50, 50), "sizing_grid");
  EXPECT_EQ(canvas.ObjectAt(-50, -50), "");
}

TEST_F(DrawingCanvas, NegativeSizesExtendLeftAndUp) {
  Run("create rectangle(name=r_1 x=200 y=200 width=-100 height=-100)");
  EXPECT_EQ(canvas.ObjectAt(150, 150), "r_1");
}

TEST(CanvasHitTest, DetailBandIsHiddenWithoutARow) {
  engine::Canvas canvas;
  ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
  ASSERT_EQ(canvas.Modify("create rectangle(name=r_1 x=0 y=0 width=100 height=100)"
                          " create rectangle(name=h_1 band=header x=200 y=0 width=100 height=100)"),
            "");
  EXPECT_FALSE(canvas.BandShown("detail"));
  EXPECT_EQ(canvas.ObjectAt(50, 50), "") << "neither the block nor the background";
  EXPECT_EQ(canvas.ObjectAt(250, 50), "h_1");
  canvas.InsertRow(0);
  EXPECT_TRUE(canvas.BandShown("detail"));
  EXPECT_EQ(canvas.ObjectAt(50, 50), "r_1");
}

TEST_F(DrawingCanvas, DestroyedObjectLeavesEveryOrder) {
  Run("create text(name=a) create text(name=b) create text(name=c)");
  Run("destroy b");
  EXPECT_EQ(canvas.Find("b"), nullptr);
  EXPECT_EQ(Names(canvas.StackingOrder()), (Strings{"dummy", "sizing_grid", "a", "c"}));
  EXPECT_EQ(canvas.ObjectCount(), 4u);
  Run("create text(name=b)");
  EXPECT_EQ(canvas.Describe("canvas.objects"), "dummy\tsizing_grid\ta\tc\tb");
}

}  // namespace

namespace {

TEST_F(DrawingCanvas, BackgroundStaysBehindWhateverIsRestacked) {
  Run("create rectangle(name=r_1 x=0 y=0 width=100 height=100)");
  EXPECT_EQ(canvas.SetPosition("sizing_grid", "", true), 1);
  EXPECT_EQ(canvas.ObjectAt(50, 50), "r_1");
  EXPECT_EQ(Names(canvas.StackingOrder()).back(), "r_1");
  canvas.SetPosition("r_1", "", false);
  EXPECT_EQ(canvas.ObjectAt(50, 50), "r_1");
}

TEST_F(DrawingCanvas, OrdersStayRightThroughManyCreatesAndDestroys) {
  // Enough churn to make the name index and both orders drop their empty slots.
  for (int round = 0; round < 5; ++round) {
    std::string create, destroy;
    for (int i = 0; i < 400; ++i) create += " create text(name=t" + std::to_string(i) + ")";
    Run(create);
    for (int i = 0; i < 400; i += 2) canvas.SetPosition("t" + std::to_string(i), "", i % 4 == 0);
    for (int i = 0; i < 400; ++i)
      if (i % 100 != 7) destroy += " destroy t" + std::to_string(i);
    Run(destroy);
    ASSERT_EQ(canvas.ObjectCount(), 6u);
    ASSERT_EQ(canvas.Describe("canvas.objects"), "dummy\tsizing_grid\tt7\tt107\tt207\tt307");
    ASSERT_EQ(Names(canvas.StackingOrder()),
              (Strings{"dummy", "sizing_grid", "t7", "t107", "t207", "t307"}));
    Run("destroy t7 destroy t107 destroy t207 destroy t307");
  }
  EXPECT_EQ(canvas.Find("t7"), nullptr);
  Run("create text(name=t7)");
  EXPECT_NE(canvas.Find("t7"), nullptr);
}

TEST_F(DrawingCanvas, StackKeysRiseToTheFrontAndFallToTheBack) {
  Run("create text(name=a) create text(name=b)");
  canvas.SetPosition("a", "", true);
  canvas.SetPosition("b", "", false);
  const engine::Object* a = canvas.Find("a");
  const engine::Object* b = canvas.Find("b");
  const engine::Object* background = canvas.Find("sizing_grid");
  ASSERT_TRUE(a && b && background);
  EXPECT_GT(a->stack_key, b->stack_key);
  EXPECT_GT(b->stack_key, background->stack_key);
}

}  // namespace

namespace {

TEST_F(DrawingCanvas, ExtremePointerAndScrollValuesDoNotOverflow) {
  Run("create rectangle(name=r_1 x=0 y=0 width=100 height=100)");
  canvas.SetPointerPosition(INT_MAX, INT_MAX);
  canvas.SetScrollPosition(INT_MAX, INT_MAX);
  EXPECT_EQ(canvas.GetObjectAtPointer(), "");
  canvas.SetPointerPosition(INT_MIN, 50);
  canvas.SetScrollPosition(INT_MIN, 0);
  EXPECT_EQ(canvas.GetObjectAtPointer(), "");
}

}  // namespace
