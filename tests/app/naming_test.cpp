#include "tests/app/designer_fixture.h"

namespace flow::testing {
namespace {

using Naming = DesignerTest;

std::string box(const std::string& type, const std::string& name) {
  return " create " + type + "(band=detail x='10' y='10' width='100' height='50' name=" + name + ")";
}
std::string line(const std::string& name, const std::string& tag) {
  return " create line(band=detail x1='0' y1='0' x2='5' y2='5' name=" + name + " tag='" + tag + "')";
}

TEST_F(Naming, RecountTakesTheHighestNumberInUseOfEachKind) {
  ASSERT_EQ(canvas.Modify(box("ellipse", "oval_1") + box("text", "oval_1_text") +
                          box("ellipse", "oval_3") + box("text", "oval_3_text") +
                          box("roundrectangle", "rr_7") + box("text", "rr_7_text") +
                          box("rectangle", "r_2") + box("text", "r_2_text") +
                          box("bitmap", "p_4") + box("text", "p_4_text") +
                          box("text", "text_5") + box("text", "text_2") +
                          line("line_3", "oval_1|oval_3@0") + line("line_3h", "oval_1|oval_3@0") +
                          line("line_12", "oval_3|r_2@1") + line("line_12a", "oval_3|r_2@1")),
            "");
  designer.wf_recountobject();
  EXPECT_EQ(designer.counters().of(NodeKind::Ellipse), 3);
  EXPECT_EQ(designer.counters().of(NodeKind::RoundRectangle), 7);
  EXPECT_EQ(designer.counters().of(NodeKind::Rectangle), 2);
  EXPECT_EQ(designer.counters().of(NodeKind::Picture), 4);
  EXPECT_EQ(designer.counters().of(NodeKind::Text), 5);
  EXPECT_EQ(designer.counters().connectors(), 12);
}

TEST_F(Naming, RecountPassesOverNamesOfAnotherFormAndEmptyDrawings) {
  designer.counters().of(NodeKind::Ellipse) = designer.counters().of(NodeKind::Text) = designer.counters().connectors() = 9;
  designer.wf_recountobject();
  EXPECT_EQ(designer.counters().of(NodeKind::Ellipse), 0);
  EXPECT_EQ(designer.counters().of(NodeKind::Rectangle), 0);
  EXPECT_EQ(designer.counters().of(NodeKind::Text), 0);
  EXPECT_EQ(designer.counters().connectors(), 0);

  ASSERT_EQ(canvas.Modify(box("ellipse", "oval_x") + box("ellipse", "myoval_8") +
                          box("text", "text_") + box("text", "text_4b") +
                          line("grid_line9", "") + line("line_2zz", "a|b@0") + line("line_6j", "a|b@0")),
            "");
  designer.wf_recountobject();
  EXPECT_EQ(designer.counters().of(NodeKind::Ellipse), 0);
  EXPECT_EQ(designer.counters().of(NodeKind::Text), 0);
  EXPECT_EQ(designer.counters().connectors(), 6);
}

}  // namespace
}  // namespace flow::testing
