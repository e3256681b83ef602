// Describe answers: several requests, canvas-level requests, missing objects.

#include <string>

#include "tests/engine/canvas_fixture.h"

namespace {

TEST_F(DrawingCanvas, LayoutObjectsAreListedInCreationOrder) {
  Run("create ellipse(name=oval_1) create text(name=oval_1_text) create line(name=line_1)");
  Run("destroy oval_1_text");
  Run("create text(name=text_1)");
  EXPECT_EQ(canvas.Describe("canvas.objects"), "dummy\tsizing_grid\toval_1\tline_1\ttext_1");
  EXPECT_EQ(canvas.Describe("dummy.type sizing_grid.type sizing_grid.band"),
            "column\nrectangle\ndetail");
}

TEST_F(DrawingCanvas, SeveralRequestsAnswerOneLineEach) {
  Run("create ellipse(name=oval_1 x=5 y=7 width=100 height=50)");
  Run("create rectangle(name=r_2 x=300 y=9 width=80 height=60)");
  EXPECT_EQ(canvas.Describe("oval_1.y r_2.y "), "7\n9");
  EXPECT_EQ(canvas.Describe("oval_1.width oval_1.height oval_1.x r_2.x r_2.width r_2.height "),
            "100\n50\n5\n300\n80\n60");
  EXPECT_EQ(canvas.Describe("  oval_1.x\tr_2.x  "), "5\n300");
}

TEST_F(DrawingCanvas, MissingObjectOrPropertyAnswersBang) {
  Run("create ellipse(name=oval_1 x=5)");
  EXPECT_EQ(canvas.Describe("ghost.x"), "!");
  EXPECT_EQ(canvas.Describe("oval_1.nothing"), "!");
  EXPECT_EQ(canvas.Describe(".x"), "!");
  EXPECT_EQ(canvas.Describe("oval_1"), "!");
  EXPECT_EQ(canvas.Describe("ghost.tag oval_1.x"), "!\n5");
}

TEST_F(DrawingCanvas, PropertyWordsAreCaseInsensitiveNamesAreNot) {
  Run("create text(name=Box Font.Weight=700 BACKGROUND.COLOR=255)");
  EXPECT_EQ(canvas.Describe("Box.font.weight Box.Background.Color"), "700\n255");
  EXPECT_EQ(canvas.Describe("box.x"), "!");
}

TEST_F(DrawingCanvas, ScrollPositionsAnswerInAnyCase) {
  canvas.SetScrollPosition(120, 340);
  EXPECT_EQ(canvas.Describe("Canvas.VerticalScrollPosition Canvas.HorizontalScrollPosition"),
            "340\n120");
  EXPECT_EQ(canvas.Describe("canvas.verticalscrollposition"), "340");
}

TEST_F(DrawingCanvas, DefaultsOfAnObjectCreatedWithNameOnly) {
  Run("create ellipse(name=e)");
  EXPECT_EQ(canvas.Describe("e.visible e.moveable e.resizeable e.band e.pen.width e.pen.style"),
            "1\n0\n0\ndetail\n1\n0");
  EXPECT_EQ(canvas.Describe("e.pen.color e.brush.hatch e.brush.color e.background.mode"),
            "0\n7\n16777215\n1");
  EXPECT_EQ(canvas.Describe("e.background.color e.color e.font.face e.font.height e.font.weight"),
            "16777215\n0\nArial\n-10\n400");
  EXPECT_EQ(canvas.Describe("e.border e.alignment e.text e.tag e.x e.width"), "0\n0\n\n\n0\n0");
  Run("create text(name=t)");
  EXPECT_EQ(canvas.Describe("t.background.mode"), "2");
}

TEST_F(DrawingCanvas, PointerCommandIsStored) {
  Run("Canvas.Pointer='text.cur'");
  EXPECT_EQ(canvas.Pointer(), "text.cur");
  Run("canvas.pointer = \"join2.cur\"");
  EXPECT_EQ(canvas.Pointer(), "join2.cur");
  Run("Canvas.Pointer=''");
  EXPECT_EQ(canvas.Pointer(), "");
}

TEST(CanvasLayout, EmptyDataObjectRemovesEverything) {
  engine::Canvas canvas;
  ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
  ASSERT_EQ(canvas.InsertRow(0), 1);
  ASSERT_EQ(canvas.Modify("create text(name=t)"), "");
  ASSERT_EQ(canvas.SetDataObject(""), "");
  EXPECT_EQ(canvas.ObjectCount(), 0u);
  EXPECT_EQ(canvas.RowCount(), 0);
  EXPECT_EQ(canvas.Describe("canvas.objects"), "");
  EXPECT_EQ(canvas.InsertRow(0), -1) << "no layout, no row";
}

TEST(CanvasLayout, DrawLayoutHasColumnAndBackgroundButNoRows) {
  engine::Canvas canvas;
  ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
  EXPECT_EQ(canvas.DataObject(), "d_flow_design_draw");
  EXPECT_EQ(canvas.RowCount(), 0);
  EXPECT_EQ(canvas.Describe("sizing_grid.x sizing_grid.y sizing_grid.width sizing_grid.height"),
            "0\n0\n3500\n4000");
  EXPECT_EQ(canvas.Describe("sizing_grid.brush.hatch sizing_grid.brush.color sizing_grid.moveable"),
            "6\n16777215\n0");
  EXPECT_EQ(canvas.InsertRow(0), 1);
  EXPECT_EQ(canvas.InsertRow(0), 2);
  EXPECT_EQ(canvas.InsertRow(5), -1);
  EXPECT_EQ(canvas.RowCount(), 2);
}

TEST(CanvasLayout, UnknownFileLeavesCanvasAsItWas) {
  engine::Canvas canvas;
  ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
  ASSERT_EQ(canvas.Modify("create text(name=t)"), "");
  EXPECT_NE(canvas.SetDataObject("/nonexistent/drawing.psr"), "");
  EXPECT_NE(canvas.Find("t"), nullptr);
  EXPECT_EQ(canvas.DataObject(), "d_flow_design_draw");
}

TEST(CanvasNotifications, OneCallPerChangeAndNoneForRefusal) {
  engine::Canvas canvas;
  int calls = 0;
  int id = canvas.Subscribe([&] { ++calls; });
  canvas.SetDataObject("d_flow_design_draw");
  EXPECT_EQ(calls, 1);
  canvas.InsertRow(0);
  EXPECT_EQ(calls, 2);
  canvas.Modify("create text(name=a) create text(name=b) a.x=5");
  EXPECT_EQ(calls, 3) << "one notification per text";
  canvas.Modify("ghost.x=1");
  EXPECT_EQ(calls, 3) << "a refused text changed nothing";
  canvas.SetPosition("a", "", true);
  canvas.SetRedraw(false);
  EXPECT_EQ(calls, 5);
  canvas.Unsubscribe(id);
  canvas.Modify("a.x=6");
  EXPECT_EQ(calls, 5);
}

TEST(CanvasNotifications, ListenerMayUnsubscribeItselfAndReadTheCanvas) {
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  int id = 0;
  std::string seen;
  id = canvas.Subscribe([&] {
    seen = canvas.Describe("canvas.objects");
    canvas.Unsubscribe(id);
  });
  canvas.Modify("create text(name=a)");
  canvas.Modify("create text(name=b)");
  EXPECT_EQ(seen, "dummy\tsizing_grid\ta");
}

TEST(CanvasRecorder, RecordsEveryModifyTextWhileOn) {
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.Modify("create text(name=before)");
  canvas.SetRecording(true);
  canvas.Modify("create text(name=a)");
  canvas.Modify("ghost.x=1");
  canvas.SetRecording(false);
  canvas.Modify("create text(name=after)");
  EXPECT_EQ(canvas.Recorded(), (std::vector<std::string>{"create text(name=a)", "ghost.x=1"}));
  canvas.ClearRecorded();
  EXPECT_TRUE(canvas.Recorded().empty());
}

}  // namespace
