// Branching drawings, whose level lists grow with the number of paths: the cap on level entries
// stops them with a result and never hands over a partial table, and drawings within the cap
// keep the table they always had.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "tests/flowdata/branching_drawings.h"
#include "tests/flowdata/flowdata_fixture.h"

namespace flow::testing {
namespace {

std::uint64_t fnv1a(const std::vector<std::string>& lines) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const std::string& line : lines)
    for (unsigned char c : line + "\n") hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

long entries(const std::optional<std::string>& list) {
  return list ? static_cast<long>(std::count(list->begin(), list->end(), ',')) - 1 : 0;
}

TEST_F(FlowDataTest, LadderOfTwentyKeepsItsTable) {
  ladder(draw, 20);
  const std::vector<std::string> rows = extract();
  ASSERT_EQ(rows.size(), 20u);
  // The digest of the whole table as the extraction gave it before level entries were capped
  // and appended in place (53,630 bytes of row texts).
  EXPECT_EQ(fnv1a(rows), 0x1f50e35f6a63651dull);
  // Every path from r_1 arrives once: r_k collects Fibonacci(k) levels.
  long previous = 0, current = 1;
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(entries(store->GetItemString(k, "flow_level")), current) << ladder_block(k);
    const long next = previous + current;
    previous = current;
    current = next;
  }
}

struct CapCase {
  const char* label;
  std::function<void(DrawingBuilder&)> build;
  long cap;
  FlowDataResult result;
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.label; }

class Cap : public FlowDataTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(Cap, StopsTheExtractionPastTheLimitWithoutAPartialTable) {
  GetParam().build(draw);
  ASSERT_EQ(draw.error(), "");
  designer.set_max_flow_levels(GetParam().cap);
  EXPECT_EQ(designer.wf_getflowdata(store), GetParam().result);
  ASSERT_TRUE(store);
  if (GetParam().result == FlowDataResult::Complete) {
    EXPECT_GT(store->RowCount(), 0);
  } else {
    EXPECT_EQ(store->RowCount(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, Cap,
    ::testing::Values(
        CapCase{"LadderOfForty", [](DrawingBuilder& d) { ladder(d, 40); }, kDefaultMaxFlowLevels,
                FlowDataResult::TooManyLevels},
        CapCase{"CompleteOfTwentyFour", [](DrawingBuilder& d) { complete(d, 24); },
                kDefaultMaxFlowLevels, FlowDataResult::TooManyLevels},
        // Five blocks in a chain write five entries, the start node's ",1," among them.
        CapCase{"ChainAtTheCap", [](DrawingBuilder& d) { chain(d, 5); }, 5,
                FlowDataResult::Complete},
        CapCase{"ChainOneOverTheCap", [](DrawingBuilder& d) { chain(d, 5); }, 4,
                FlowDataResult::TooManyLevels},
        CapCase{"StartNodeAloneOverTheCap", [](DrawingBuilder& d) { chain(d, 2); }, 1,
                FlowDataResult::TooManyLevels}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FlowDataTest, WalkReportsTheShareOfTheCapItUsed) {
  ladder(draw, 25);  // 196,417 level entries
  extract();
  ASSERT_EQ(ws.progressShown.size(), 1u);
  EXPECT_EQ(ws.progressShown[0].total, kDefaultMaxFlowLevels);
  EXPECT_GT(ws.progressShown[0].done, 150000);
  EXPECT_LE(ws.progressShown[0].done, 196417);
}

TEST_F(FlowDataTest, ParseButtonPastTheCapSaysSoAndShowsNoTable) {
  chain(draw, 3);
  designer.cb_12_clicked();
  ASSERT_TRUE(designer.dw_1().visible());
  const std::vector<std::string> before = table(designer.dw_1().rows());

  ladder(draw, 40, 4);  // beside the chain
  ASSERT_EQ(draw.error(), "");
  designer.cb_12_clicked();
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].text, "流程分支过多：层级数超过 1000000，已停止解析");
  EXPECT_EQ(ws.messages[0].buttons, Buttons::Ok);
  EXPECT_FALSE(designer.dw_1().visible());
  EXPECT_EQ(table(designer.dw_1().rows()), before);  // nothing partial went into the grid
}

TEST_F(FlowDataTest, CancelledParseLeavesDrawingAndGridAsTheyWere) {
  chain(draw, 3);
  const std::size_t objects = canvas.ObjectCount();
  ws.cancelProgress = true;
  designer.cb_12_clicked();
  EXPECT_EQ(ws.progressShown.size(), 1u);
  EXPECT_TRUE(ws.messages.empty());
  EXPECT_FALSE(designer.dw_1().visible());
  EXPECT_EQ(designer.dw_1().rows().RowCount(), 0);
  EXPECT_EQ(canvas.ObjectCount(), objects);
  EXPECT_FALSE(designer.modified());

  ws.cancelProgress = false;
  designer.cb_12_clicked();
  EXPECT_TRUE(designer.dw_1().visible());
  EXPECT_EQ(designer.dw_1().rows().RowCount(), 3);
}

}  // namespace
}  // namespace flow::testing
