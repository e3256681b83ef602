#include <algorithm>
#include <functional>

#include "core/object_kinds.h"
#include "tests/app/designer_fixture.h"

namespace flow::testing {
namespace {

using Grid = DesignerTest;

int gridLines(engine::Canvas& canvas) {
  int n = 0;
  for (const auto* object : canvas.CreationOrder())
    if (kinds::is_grid_line(object->name)) ++n;
  return n;
}

TEST_F(Grid, ShowingSendsOneTextOfSeventyFiveLinesWithoutMarkingModified) {
  canvas.SetRecording(true);
  designer.cb_6_clicked();
  ASSERT_EQ(canvas.Recorded().size(), 1u);
  const std::string& text = canvas.Recorded()[0];
  const std::string first =
      " create line( band=detail moveable=0  resizeable=0  x1='19' y1='100'  x2='3500'  "
      "y2='100'  name=grid_line1 tag='' pen.style='0' pen.width='1' pen.color='0'  "
      "background.mode='0'  background.color='16777215')";
  EXPECT_EQ(text.substr(0, first.size()), first);
  const std::string vertical41 =
      " create line( band=detail moveable=0  resizeable=0  x1='100' y1='18'  x2='100'  "
      "y2='4000'  name=grid_line41 tag=''";
  EXPECT_NE(text.find(vertical41), std::string::npos);
  EXPECT_EQ(gridLines(canvas), 75);
  EXPECT_EQ(designer.grid_lines(), 75);
  EXPECT_TRUE(designer.grid_shown());
  EXPECT_FALSE(designer.modified()) << "the grid is view furniture, not part of the drawing";
  EXPECT_FALSE(canvas.CanUndo());
  EXPECT_TRUE(canvas.RedrawEnabled());
  EXPECT_EQ(describe("grid_line40.y1 grid_line75.x1 grid_line75.y2"), "4000\n3500\n4000");
}

TEST_F(Grid, GridLinesLieBehindEveryObject) {
  ASSERT_EQ(canvas.Modify("create ellipse(band=detail x='50' y='50' width='300' height='300' name=oval_1)"), "");
  designer.cb_6_clicked();
  const auto order = canvas.StackingOrder();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.back()->name, "oval_1");
  // Each line was sent behind all others in turn, so the last one created lies deepest.
  auto depth = [&](const std::string& name) {
    for (std::size_t i = 0; i < order.size(); ++i)
      if (order[i]->name == name) return static_cast<int>(i);
    return -1;
  };
  for (int i = 1; i < 75; ++i)
    EXPECT_LT(depth("grid_line" + std::to_string(i + 1)), depth("grid_line" + std::to_string(i)));
  // The layout's background stays behind them, so the lines can be seen.
  EXPECT_GT(depth("grid_line75"), depth("sizing_grid"));
  EXPECT_EQ(canvas.ObjectAt(200, 200), "oval_1");
}

TEST_F(Grid, HidingSendsSeventyFiveDestroysWithoutMarkingModified) {
  designer.cb_6_clicked();
  designer.wf_set_modified(false);
  canvas.SetRecording(true);
  designer.cb_6_clicked();
  ASSERT_EQ(canvas.Recorded().size(), 1u);
  std::string expected;
  for (int i = 1; i <= 75; ++i) expected += " destroy grid_line" + std::to_string(i);
  EXPECT_EQ(canvas.Recorded()[0], expected);
  EXPECT_EQ(gridLines(canvas), 0);
  EXPECT_FALSE(designer.grid_shown());
  EXPECT_FALSE(designer.modified());
  EXPECT_EQ(designer.grid_lines(), 75);
}

TEST_F(Grid, ChangingTheSizeRebuildsAShownGridAndRefusesNonPositiveSizes) {
  designer.cb_6_clicked();
  designer.ue_change_grid_size(200);
  EXPECT_EQ(designer.grid_size(), 200);
  EXPECT_EQ(gridLines(canvas), 20 + 17);
  EXPECT_EQ(describe("grid_line1.y1"), "200");

  for (int bad : {0, -50}) {
    designer.ue_change_grid_size(bad);
    EXPECT_EQ(designer.grid_size(), 200);
    EXPECT_EQ(gridLines(canvas), 37);
  }
  int x = 149, y = 350;
  designer.wf_set_grid_position(x, y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 400);
}

// How far the grid lines reach: the right end of the horizontal ones, the bottom of the
// vertical ones.
struct Reach {
  int right = 0, bottom = 0;
};
Reach gridReach(engine::Canvas& canvas) {
  Reach reach;
  for (const auto* object : canvas.CreationOrder()) {
    if (!kinds::is_grid_line(object->name)) continue;
    if (object->y1 == object->y2) reach.right = std::max(reach.right, object->x2);
    if (object->x1 == object->x2) reach.bottom = std::max(reach.bottom, object->y2);
  }
  return reach;
}

TEST_F(Grid, TheGridCoversEverythingTheViewShowsWhateverItsSizeAndZoom) {
  designer.cb_6_clicked();
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a maximised window", [&] { ws.width = 1600 * 4; ws.height = 1000 * 4; designer.resize(); }},
      {"zoomed out to 10 %", [&] { designer.wf_set_zoom(0.1f); }},
      {"a block far out", [&] {
         designer.wf_create_r_block(90000, 70000, 517, 244, "2");
         designer.dw_drawing_lbuttonup();
         ws.runPosted();
       }},
      {"a small window at 100 %", [&] {
         designer.wf_set_zoom(1.0f);
         ws.width = 500 * 4;
         ws.height = 400 * 4;
         designer.resize();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    const int background_width = number("sizing_grid.width");
    const int background_height = number("sizing_grid.height");
    const Reach reach = gridReach(canvas);
    // Lines lie every grid step up to the background's edges, which lie under all the
    // control shows and the drawing; never short of the grid area.
    EXPECT_EQ(reach.right, std::max(3500, background_width));
    EXPECT_GE(reach.bottom, std::max(4000, background_height) - designer.grid_size());
    EXPECT_GE(background_width * designer.zoom(), canvas.Width() - 1);
    EXPECT_EQ(gridLines(canvas), designer.grid_lines());
    // The grid lies under the view; it never reaches past the background it covers, so
    // fitting the background again leaves it as it was.
    designer.resize();
    EXPECT_EQ(number("sizing_grid.width"), background_width);
    EXPECT_EQ(number("sizing_grid.height"), background_height);
  }
  // Hidden, every line goes.
  designer.cb_6_clicked();
  EXPECT_EQ(gridLines(canvas), 0);
}

TEST_F(Grid, SnappingRoundsHalvesUpAndTruncatesNegatives) {
  const std::pair<int, int> cases[] = {{149, 100}, {150, 200}, {530, 500}, {270, 300}, {0, 0},
                                       {-30, 0},   {-70, 0},   {-170, -100}, {-200, -200},
                                       {41, 0},    {-164, -100}};
  for (auto [in, out] : cases) {
    int x = in, y = in;
    designer.wf_set_grid_position(x, y);
    EXPECT_EQ(x, out) << in;
    EXPECT_EQ(y, out) << in;
  }
}

TEST_F(Grid, AfterANewCanvasTheFirstPressOnlyClearsTheFlag) {
  designer.cb_6_clicked();
  ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
  canvas.InsertRow(0);
  designer.cb_6_clicked();
  EXPECT_FALSE(designer.grid_shown());
  EXPECT_EQ(gridLines(canvas), 0);
  designer.cb_6_clicked();
  EXPECT_EQ(gridLines(canvas), 75);
}

}  // namespace
}  // namespace flow::testing
