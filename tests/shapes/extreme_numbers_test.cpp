// Blocks at the ends of the numbers the engine accepts, selected, followed up, joined by
// connectors of every style and moved by a key: the designer's geometry stays in the int range
// (the sanitizer build checks every step) and leaves what it draws within reach.
#include <climits>
#include <string>

#include "core/unit_limit.h"
#include "tests/support/designer_fixture.h"

namespace flow::testing {
namespace {

class ExtremeBlocks : public OpenedDesigner {
 protected:
  void fresh() {
    ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
    designer.open();
    designer.selection().clear_object();
    designer.counters().connectors() = 0;
  }
  void block(const std::string& name, const std::string& props) {
    for (const std::string& command :
         {"create rectangle(name=" + name + " x=100 y=100 width=500 height=300 moveable=1 "
          "resizeable=1 " + props + ")",
          "create text(name=" + name + "_text x=180 y=150 width=340 height=64 " + props + ")"})
      ASSERT_EQ(canvas.Modify(command), "") << command;
  }
  int value(const std::string& request) const { return std::stoi(describe(request)); }
};

TEST_F(ExtremeBlocks, SelectFollowUpJoinAndMoveStayInRange) {
  const long long extremes[] = {INT_MIN, -1000000000, 1000000000, INT_MAX};
  for (long long extreme : extremes) {
    for (const char* property : {"x", "y", "width", "height"}) {
      const std::string props = std::string(property) + "=" + std::to_string(extreme);
      SCOPED_TRACE(props);
      fresh();
      block("r_1", props);
      block("r_2", "x=2000");
      if (HasFatalFailure()) return;

      designer.selection().set_object("r_1");
      designer.wf_create_resizeborder("r_1");
      for (const char* handle : {"resize_lt", "resize_rt", "resize_lb", "resize_rb"}) {
        ASSERT_TRUE(exists(handle)) << handle;
        EXPECT_LE(std::abs(static_cast<long long>(value(std::string(handle) + ".x"))),
                  2LL * kUnitLimit)
            << handle;
      }
      for (int style : {0, 1, 2}) {
        std::string start = "r_1", end = "r_2";
        designer.wf_draw_line(start, end, 0, style, 0);
      }
      EXPECT_TRUE(exists("line_1") && exists("line_2a") && exists("line_3b"));
      designer.dw_drawing_lbuttonup();  // caption refitted, connectors redrawn
      ws.runPosted();
      EXPECT_TRUE(designer.ue_move_selected(1, 0));
      ws.runPosted();
      designer.selection().set_object("r_1_text");  // the caption dragged: its shape follows
      designer.dw_drawing_lbuttonup();
      ws.runPosted();
      canvas.SetPointerPosition(40, 40);  // a click where a block reaching this far covers
      designer.dw_drawing_clicked();
      ws.runPosted();
      EXPECT_TRUE(exists("r_1") && exists("r_1_text"));
    }
  }
}

}  // namespace
}  // namespace flow::testing
