// The level walk on hand-filled tables: running levels, marks, unknown names and marks that
// the table already carries.
#include "tests/flowdata/flowdata_fixture.h"

namespace flow::testing {
namespace {

class Levels : public FlowDataTest {
 protected:
  Levels() { rows.SetDataObject("d_flow_design_flowdata"); }
  long add(const std::string& name, std::optional<std::string> next) {
    const long row = rows.InsertRow(0);
    rows.SetItem(row, "obj_name", name);
    rows.SetItem(row, "obj_nextobj", std::move(next));
    return row;
  }
  std::optional<std::string> level(long row) { return rows.GetItemString(row, "flow_level"); }
  engine::RowSet rows;
};

TEST_F(Levels, RunningLevelIsNotResetBetweenTheElementsOfAList) {
  const long b = add("B", ",C,");
  const long e = add("E", std::nullopt);
  const long c = add("C", "");
  designer.wf_setflowlevel(",B,E,", rows, 1);
  EXPECT_EQ(level(b), ",2,");
  EXPECT_EQ(level(c), ",3,");
  EXPECT_EQ(level(e), ",3,");  // B's call returned; the running level went on from 2
}

TEST_F(Levels, UnknownNamesAndEmptyListsChangeNothing) {
  const long b = add("B", std::nullopt);
  designer.wf_setflowlevel(",nobody,,B,", rows, 4);
  EXPECT_EQ(level(b), ",5,");
  designer.wf_setflowlevel("", rows, 1);
  designer.wf_setflowlevel(",", rows, 1);
  EXPECT_EQ(level(b), ",5,");
  rows.SetItem(b, "flow_level", std::string());
  designer.wf_setflowlevel(",B,", rows, 1);
  EXPECT_EQ(level(b), ",2,");  // the empty level list counts as ","
}

TEST_F(Levels, MarksTheTableBringsBlockUntilTheFirstCallEndsAndAreThenCleared) {
  const long b = add("B", ",C,");
  const long c = add("C", std::nullopt);
  const long d = add("D", std::nullopt);
  rows.SetItem(c, "chk", 1L);
  rows.SetItem(d, "chk", std::nullopt);
  designer.wf_setflowlevel(",B,C,D,", rows, 1);
  // C is marked while B's successors are walked; B's call clears every mark, so C is then
  // reached from the outer list. D's null mark is cleared at the same time.
  EXPECT_EQ(level(b), ",2,");
  EXPECT_EQ(level(c), ",3,");
  EXPECT_EQ(level(d), ",4,");
  for (long row : {b, c, d}) EXPECT_EQ(rows.GetItemNumber(row, "chk"), 0) << row;
}

TEST_F(Levels, LongChainDoesNotExhaustTheStack) {
  const int n = 200000;
  for (int i = 0; i < n; ++i)
    add("b" + std::to_string(i), i + 1 < n ? "," + ("b" + std::to_string(i + 1)) + "," : "");
  designer.wf_setflowlevel(",b0,", rows, 1);
  EXPECT_EQ(level(1), ",2,");
  EXPECT_EQ(level(n), "," + std::to_string(n + 1) + ",");
  EXPECT_EQ(rows.Find("chk=1", 1, n), 0);
}

}  // namespace
}  // namespace flow::testing
