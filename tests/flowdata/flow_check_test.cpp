// The flow check on small drawings built straight into the canvas: each fault alone gives its
// own finding (severity, code, objects), a clean drawing gives none, and the overlap search
// finds exactly the pairs that a comparison of every box with every other finds.
#include <functional>
#include <map>
#include <random>
#include <set>

#include "flowdata/box_grid.h"
#include "flowdata/flow_check.h"
#include "tests/flowdata/flowdata_fixture.h"

namespace flow::testing {
namespace {

// A finding as "error missing-object line_1,oval_9".
std::string finding_text(const FlowFinding& finding) {
  std::string objects;
  for (const std::string& object : finding.objects) objects += (objects.empty() ? "" : ",") + object;
  return std::string(severity_word(finding.severity)) + " " + finding.code + " " + objects;
}

class FlowCheckTest : public FlowDataTest {
 protected:
  std::vector<FlowFinding> check() {
    extract();
    if (!store) return {};
    return check_flow(designer.model(), *store);
  }
  std::vector<std::string> check_texts() {
    std::vector<std::string> texts;
    for (const FlowFinding& finding : check()) {
      EXPECT_FALSE(finding.message.empty()) << finding_text(finding);
      texts.push_back(finding_text(finding));
    }
    return texts;
  }
};

struct FaultCase {
  const char* label;
  std::function<void(DrawingBuilder&)> build;
  std::vector<std::string> findings;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }

class Faults : public FlowCheckTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Faults, AreFoundAlone) {
  GetParam().build(draw);
  EXPECT_EQ(check_texts(), GetParam().findings);
}

// Three named blocks in a chain: nothing to find. Each case below adds one fault to it.
void clean_chain(DrawingBuilder& d) {
  d.shape("oval_1", "申请");
  d.shape("r_1", "审批");
  d.shape("rr_1", "归档");
  d.connector(1, "oval_1", "r_1");
  d.connector(2, "r_1", "rr_1", 1);
}

// 申请 (oval_1) → a decision 通过？ (dec_1) → 归档 (r_1) and, with `second`, → 退回 (r_2); the
// branches carry the conditions given ("" for none).
void decision(DrawingBuilder& d, bool second, const char* first_condition, const char* second_condition) {
  d.shape("oval_1", "申请");
  d.assign("create diamond(band=detail name=dec_1 x='6000' y='100' width='500' height='300')");
  d.assign("create text(band=detail name=dec_1_text x='6125' y='160' width='250' height='180' text='通过？')");
  d.shape("r_1", "归档");
  d.connector(1, "oval_1", "dec_1");
  d.connector(2, "dec_1", "r_1");
  d.assign(std::string("line_2.label='") + first_condition + "'");
  if (!second) return;
  d.shape("r_2", "退回");
  d.connector(3, "dec_1", "r_2");
  d.assign(std::string("line_3.label='") + second_condition + "'");
}

const FaultCase kFaults[] = {
    {"CleanChain", clean_chain, {}},
    {"DecisionWithALabelledBranchAndADefault", [](DrawingBuilder& d) { decision(d, true, "同意", ""); }, {}},
    {"DecisionWithOneBranch",
     [](DrawingBuilder& d) { decision(d, false, "同意", ""); },
     {"warning few-branches dec_1,line_2"}},
    {"DecisionWithTwoBranchesWithoutConditions",
     [](DrawingBuilder& d) { decision(d, true, "", " "); },
     {"warning unlabelled-branches dec_1,line_2,line_3"}},
    {"TwoBranchesWithTheSameCondition",
     [](DrawingBuilder& d) { decision(d, true, "同意", " 同意"); },
     {"warning same-condition dec_1,line_2,line_3"}},
    {"TwoBranchesOfATaskWithTheSameCondition",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.shape("r_2", "复核");
       d.connector(3, "r_1", "r_2");
       d.assign("line_2.label='金额大' line_3.label='金额大'");
     },
     {"warning same-condition r_1,line_2,line_3"}},
    {"BlocksThatOnlyTouch",
     [](DrawingBuilder& d) {
       d.shape_at("oval_1", 0, 0, 500, 300, "申请");
       d.shape_at("r_1", 500, 0, 500, 300, "审批");
       d.shape_at("rr_1", 0, 300, 500, 300, "归档");
       d.connector(1, "oval_1", "r_1");
       d.connector(2, "r_1", "rr_1");
     },
     {}},
    {"ConnectorToAMissingEnd",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.connector(3, "rr_1", "oval_9");
     },
     {"error missing-object line_3,oval_9"}},
    {"ConnectorFromAMissingStart",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.connector(3, "r_7", "oval_1");
     },
     {"error missing-object line_3,r_7"}},
    {"ConnectorToACaptionOnly",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.connector(3, "rr_1", "r_1_text");
     },
     {"error missing-object line_3,r_1_text"}},
    {"ConnectorTagWithoutEnd",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.line("line_3", "rr_1");
     },
     {"error missing-object line_3"}},
    {"ConnectorFromABlockToItself",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.connector(3, "r_1", "r_1", 2);
     },
     {"error self-loop line_3,r_1"}},
    {"ClosedLoopWithoutStart",
     [](DrawingBuilder& d) {
       d.shape("oval_1", "申请");
       d.shape("r_1", "审批");
       d.shape("rr_1", "归档");
       d.connector(1, "oval_1", "r_1");
       d.connector(2, "r_1", "rr_1");
       d.connector(3, "rr_1", "oval_1");
     },
     {"error no-start oval_1,r_1,rr_1"}},
    {"BlockWithoutConnector",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.shape("p_1", "附件");
     },
     {"warning unconnected p_1"}},
    {"LoopThatNoStartReaches",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.shape("r_2", "复核");
       d.shape("r_3", "退回");
       d.connector(3, "r_2", "r_3");
       d.connector(4, "r_3", "r_2");
     },
     {"warning unreachable r_2", "warning unreachable r_3"}},
    {"BlockStillNamedNone",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.shape("r_2", "none");
       d.connector(3, "rr_1", "r_2");
     },
     {"warning unnamed r_2"}},
    {"BlockWithABlankName",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.shape("r_2", " \r\n\xE3\x80\x80");
       d.connector(3, "rr_1", "r_2");
     },
     {"warning unnamed r_2"}},
    {"TwoBlocksOfOneName",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.shape("r_2", " 审批\r\n");
       d.connector(3, "rr_1", "r_2");
     },
     {"warning duplicate-name r_1,r_2"}},
    {"TwoBlocksOfOneNameBetweenIdeographicSpaces",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.shape("r_2", "审批\xE3\x80\x80");
       d.shape("r_3", "\xE3\x80\x80审批\xE3\x80\x80\t");
       d.connector(3, "rr_1", "r_2");
       d.connector(4, "rr_1", "r_3");
     },
     {"warning duplicate-name r_1,r_2,r_3"}},
    {"ConnectorTouchingATextBlock",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.text_block("text_1", "备注");
       d.connector(3, "rr_1", "text_1");
     },
     {"warning text-connector line_3,text_1"}},
    {"TextBlockInTheMiddleOfAChain",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.shape("r_2", "复核");
       d.text_block("text_1", "转交");
       d.connector(3, "rr_1", "text_1");
       d.connector(4, "text_1", "r_2");
     },
     {"warning text-connector line_3,text_1", "warning text-connector line_4,text_1",
      "warning text-in-chain text_1"}},
    {"NoteJoinedBothWaysToOneBlock",  // it annotates the block: no chain runs through it
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.text_block("text_1", "备注");
       d.connector(3, "r_1", "text_1");
       d.connector(4, "text_1", "r_1");
     },
     {"warning text-connector line_3,text_1", "warning text-connector line_4,text_1"}},
    {"NoteBeforeTheFirstBlockIsNoStartNode",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.text_block("text_1", "说明");
       d.connector(3, "text_1", "oval_1");
     },
     {"warning text-connector line_3,text_1"}},
    {"SeveralStartNodes",
     [](DrawingBuilder& d) {
       clean_chain(d);
       d.shape("oval_2", "补录");
       d.connector(3, "oval_2", "r_1");
     },
     {"warning several-starts oval_1,oval_2"}},
    {"OverlappingBlocks",
     [](DrawingBuilder& d) {
       d.shape_at("oval_1", 0, 0, 500, 300, "申请");
       d.shape_at("r_1", 499, 299, 500, 300, "审批");
       d.connector(1, "oval_1", "r_1");
     },
     {"warning overlap oval_1,r_1"}},
};

INSTANTIATE_TEST_SUITE_P(FlowCheck, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FlowCheckTest, ErrorsComeBeforeWarningsAndMessagesNameTheBlocks) {
  draw.shape("oval_1", "申请");
  draw.shape("r_1", "审批");
  draw.shape("p_1", "附件");       // warning: joined to nothing
  draw.connector(1, "oval_1", "r_1");
  draw.connector(2, "r_1", "r_9");  // error: no such end
  const std::vector<FlowFinding> findings = check();
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].severity, Severity::Error);
  EXPECT_NE(findings[0].message.find("r_9"), std::string::npos) << findings[0].message;
  EXPECT_EQ(findings[1].severity, Severity::Warning);
  // A named block shows its name beside its canvas name.
  EXPECT_NE(findings[1].message.find("附件"), std::string::npos) << findings[1].message;
  EXPECT_NE(findings[1].message.find("p_1"), std::string::npos) << findings[1].message;
  EXPECT_TRUE(has_errors(findings));
}

TEST_F(FlowCheckTest, SayHowTheExportTreatsNotesInAChainAndSeveralStarts) {
  clean_chain(draw);
  draw.shape("r_2", "复核");
  draw.shape("oval_2", "补录");
  draw.text_block("text_1", "转交");
  draw.connector(3, "rr_1", "text_1");
  draw.connector(4, "text_1", "r_2");
  draw.connector(5, "oval_2", "r_1");
  std::map<std::string, std::string> messages;
  for (const FlowFinding& finding : check()) messages[finding.code] = finding.message;
  // The note is bridged: the block before it flows straight to the block after it.
  EXPECT_NE(messages[check_code::kTextInChain].find("“归档”（rr_1）直接流向“复核”（r_2）"), std::string::npos)
      << messages[check_code::kTextInChain];
  EXPECT_NE(messages[check_code::kTextInChain].find("BPMN"), std::string::npos);
  // Each start node names itself, and the export's start events are said.
  for (const char* start : {"“申请”（oval_1）", "“补录”（oval_2）", "开始事件"})
    EXPECT_NE(messages[check_code::kSeveralStarts].find(start), std::string::npos)
        << messages[check_code::kSeveralStarts];
}

TEST_F(FlowCheckTest, APileOfBlocksListsABoundedNumberOfOverlaps) {
  // 60 blocks on one spot overlap in 1770 pairs.
  for (int i = 1; i <= 60; ++i) {
    draw.shape_at("r_" + std::to_string(i), 0, 0, 500, 300, "任务 " + std::to_string(i));
    if (i > 1) draw.connector(i, "r_" + std::to_string(i - 1), "r_" + std::to_string(i));
  }
  std::size_t overlaps = 0, without_objects = 0;
  for (const FlowFinding& finding : check()) {
    if (finding.code != check_code::kOverlap) continue;
    ++overlaps;
    if (finding.objects.empty()) ++without_objects;
  }
  EXPECT_EQ(overlaps, kMostOverlapsListed + 1);
  EXPECT_EQ(without_objects, 1u);  // the note that more were left out
}

TEST(BoxGrid, FindsTheSamePairsAsComparingEveryBoxWithEveryOther) {
  std::mt19937 random(20240518);
  std::uniform_int_distribution<int> position(-3000, 3000), side(0, 600), rare(0, 40);
  std::vector<Box> boxes;
  for (int i = 0; i < 400; ++i) {
    const int x = position(random), y = position(random);
    const int width = side(random), height = side(random);
    Box box = Box::OfSize(x, y, width, height);
    if (rare(random) == 0) box = Box::OfSize(x, y, 5000, 5000);  // far larger than the cells
    boxes.push_back(box);
  }
  BoxGrid grid(boxes);
  for (const Box& box : boxes) grid.add(box);
  std::set<std::pair<std::size_t, std::size_t>> found, expected;
  grid.for_each_overlap([&](std::size_t i, std::size_t j) {
    EXPECT_LT(i, j);
    EXPECT_TRUE(found.emplace(i, j).second) << "pair " << i << "," << j << " twice";
    return true;
  });
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      if (boxes_overlap(boxes[i], boxes[j])) expected.emplace(i, j);
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(found, expected);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box probe = Box::OfSize(boxes[i].left + 1, boxes[i].top + 1, 1, 1);
    bool any = false;
    for (const Box& box : boxes) any |= boxes_overlap(probe, box);
    EXPECT_EQ(grid.overlaps_any(probe), any) << i;
  }
}

}  // namespace
}  // namespace flow::testing
