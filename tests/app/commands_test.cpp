#include <algorithm>

#include "core/drawing_extent.h"
#include "core/quoting.h"
#include "tests/app/designer_fixture.h"

namespace flow::testing {
namespace {

using CanvasCommands = DesignerTest;

TEST_F(CanvasCommands, ModifyMarksTheDrawingOnlyWhenItChanges) {
  ASSERT_EQ(canvas.Modify("create text(band=detail name=text_1 x='5' text='a')"), "");
  designer.wf_set_modified(false);
  EXPECT_FALSE(designer.wf_modifydw("nosuch.x=5"));
  EXPECT_FALSE(designer.modified());
  // Accepted, but the drawing stays as it was: a pointer, a value the object has.
  EXPECT_TRUE(designer.wf_modifydw("Canvas.Pointer=''"));
  EXPECT_TRUE(designer.wf_modifydw("text_1.x='5'"));
  EXPECT_FALSE(designer.modified());
  EXPECT_TRUE(designer.wf_modifydw("text_1.x='6'"));
  EXPECT_TRUE(designer.modified());
}

TEST_F(CanvasCommands, ResizeLaysTheBackgroundUnderGridAreaControlAndDrawing) {
  struct Case {
    const char* what;
    int window_width, window_height;
    const char* drawn;  // objects on the canvas, "" for none
    int width, height;  // of the background afterwards
  };
  const Case cases[] = {
      {"window smaller than the grid area", 2880, 2648, "", 3500, 4000},
      {"control wider than the grid area", 4000, 1200, "", 3625, 4000},
      {"control taller than the grid area", 2000, 5000, "", 3500, 5000},
      {"a block beyond both", 2880, 2648,
       "create rectangle(band=detail x='4000' y='5000' width='300' height='200' name=r_9)",
       4300 + kRoomPastTheDrawing, 5200 + kRoomPastTheDrawing},
      {"a connector leg beyond both", 2880, 2648,
       "create line(band=detail x1='100' y1='100' x2='6000' y2='4500' name=line_9)",
       6000 + kRoomPastTheDrawing, 4500 + kRoomPastTheDrawing},
      {"a block just inside the grid area, with the room past it beyond", 2880, 2648,
       "create rectangle(band=detail x='3000' y='3000' width='300' height='200' name=r_9)",
       3300 + kRoomPastTheDrawing, 4000},
  };
  for (const Case& c : cases) {
    canvas.SetDataObject("d_flow_design_draw");
    canvas.InsertRow(0);
    if (*c.drawn) {
      ASSERT_EQ(canvas.Modify(c.drawn), "") << c.what;
    }
    ws.width = c.window_width;
    ws.height = c.window_height;
    canvas.Modify("sizing_grid.x=77 sizing_grid.y=66");
    designer.resize();
    EXPECT_EQ(canvas.Width(), c.window_width - 375) << c.what;
    EXPECT_EQ(canvas.Height(), c.window_height) << c.what;
    EXPECT_EQ(describe("sizing_grid.x sizing_grid.y sizing_grid.width sizing_grid.height"),
              "0\n0\n" + std::to_string(c.width) + "\n" + std::to_string(c.height))
        << c.what;
  }
  EXPECT_FALSE(designer.modified());
}

TEST_F(CanvasCommands, ObjectListsFilterByTypeAndBand) {
  ASSERT_EQ(canvas.Modify("create ellipse(band=detail x='1' y='1' width='10' height='10' name=oval_1)"
                          " create text(band=detail x='1' y='1' width='5' height='5' text='none' name=oval_1_text)"
                          " create text(band=header x='1' y='1' width='5' height='5' text='t' name=head_1)"),
            "");
  std::vector<std::string> all;
  const int n = designer.wf_dw_get_objects(canvas, all, "*", "*");
  ASSERT_EQ(n, 5);
  EXPECT_NE(std::find(all.begin(), all.end(), "dummy"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "sizing_grid"), all.end());

  std::vector<std::string> texts;
  EXPECT_EQ(designer.wf_dw_get_objects(canvas, texts, "text", "*"), 2);
  std::vector<std::string> detailTexts;
  EXPECT_EQ(designer.wf_dw_get_objects(canvas, detailTexts, "text", "detail"), 1);
  EXPECT_EQ(detailTexts, std::vector<std::string>{"oval_1_text"});
}

TEST(Quoting, EveryTextSurvivesTheEngineExactly) {
  engine::Canvas canvas;
  ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
  const std::string texts[] = {"plain", "it's", "say \"hi\"", "~r is not a break", "a~b~~c",
                               "line one\rline two", "tab\there", "审批流程 ~'\"", ""};
  for (const auto& text : texts) {
    ASSERT_EQ(canvas.Modify("create text(band=detail x='0' y='0' width='9' height='9' name=t text=" +
                            quote_value(text) + " tag=" + quote_value(text) + ")"),
              "")
        << text;
    EXPECT_EQ(canvas.Describe("t.text"), text);
    EXPECT_EQ(canvas.Describe("t.tag"), text);
    ASSERT_EQ(canvas.Modify("destroy t"), "");
  }
}

}  // namespace
}  // namespace flow::testing
