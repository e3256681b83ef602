// The tool buttons: "新建任务" arms at once, the others (and "删除") only once the click has
// returned and the posted event runs.

#include <gtest/gtest.h>

#include "tests/shapes/designer_fixture.h"

namespace flow::testing {
namespace {

using ToolButtons = DesignerTest;

TEST_F(ToolButtons, ArmTheirToolAtOnceOrByAPostedEvent) {
  const struct {
    const char* caption;
    void (w_flow_design::*clicked)();
    bool posted;
    const char* state;
    const char* pointer;
  } cases[] = {
      {"新建任务", &w_flow_design::cb_1_clicked, false, "oval_t", "text.cur"},
      {"新建流向", &w_flow_design::cb_2_clicked, true, "line_t", "join1.cur"},
      {"新建过程", &w_flow_design::cb_3_clicked, true, "rr_t", "text.cur"},
      {"转填任务", &w_flow_design::cb_8_clicked, true, "r_t", "text.cur"},
      {"新建文本", &w_flow_design::cb_7_clicked, true, "text_t", "text.cur"},
      {"新建图片", &w_flow_design::cb_11_clicked, true, "p_t", "text.cur"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    arm("");
    (d.*c.clicked)();
    EXPECT_EQ(ws.posted.size(), c.posted ? 1u : 0u);
    EXPECT_EQ(d.tool_state(), c.posted ? "" : c.state);
    ws.runPosted();
    EXPECT_EQ(d.tool_state(), c.state);
    EXPECT_EQ(canvas.Pointer(), c.pointer);
  }
}

TEST_F(ToolButtons, DeleteRunsAfterTheClickOnWhatIsSelectedThen) {
  d.wf_create_text_block(600, 600, 300, 100, "2");
  d.cb_4_clicked();
  EXPECT_TRUE(exists("text_1"));
  ASSERT_EQ(ws.posted.size(), 1u);
  ws.runPosted();
  EXPECT_FALSE(exists("text_1"));
  EXPECT_EQ(d.selected_object(), "");
}

}  // namespace
}  // namespace flow::testing
