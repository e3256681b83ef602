// Where the process divides and comes together, and how, on small graphs of blocks: each case
// gives the connectors between blocks b0, b1, ... (with the conditions some carry) and the
// kinds of split after and join before every block, one letter a block: '-' none, 'P'
// parallel, 'X' exclusive.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "flowdata/gateway_kinds.h"
#include "flowdata/process_graph.h"

namespace flow::testing {
namespace {

struct KindsCase {
  const char* label;
  std::size_t blocks;
  std::vector<std::pair<std::size_t, std::size_t>> connectors;
  std::map<std::size_t, std::string> labels;  // by connector
  std::string splits, joins;
};
void PrintTo(const KindsCase& c, std::ostream* os) { *os << c.label; }

FlowDrawing drawing_of(const KindsCase& c) {
  FlowDrawing drawing;
  for (std::size_t b = 0; b < c.blocks; ++b) {
    FlowBlock block;
    block.name = "b" + std::to_string(b);
    drawing.blocks.push_back(block);
  }
  for (std::size_t i = 0; i < c.connectors.size(); ++i) {
    FlowConnector connector;
    connector.name = "line_" + std::to_string(i + 1);
    connector.start_block = c.connectors[i].first;
    connector.end_block = c.connectors[i].second;
    if (auto it = c.labels.find(i); it != c.labels.end()) connector.label = it->second;
    drawing.connectors.push_back(connector);
  }
  return drawing;
}

std::string letters(const std::vector<GatewayKind>& kinds) {
  std::string out;
  for (GatewayKind kind : kinds) out += kind == GatewayKind::None ? '-' : kind == GatewayKind::Parallel ? 'P' : 'X';
  return out;
}

class GatewayKindsOf : public ::testing::TestWithParam<KindsCase> {};

TEST_P(GatewayKindsOf, Blocks) {
  const FlowDrawing drawing = drawing_of(GetParam());
  const GatewayKinds kinds = gateway_kinds(drawing, process_graph(drawing));
  EXPECT_EQ(letters(kinds.split), GetParam().splits);
  EXPECT_EQ(letters(kinds.join), GetParam().joins);
}

const KindsCase kCases[] = {
    {"Chain", 3, {{0, 1}, {1, 2}}, {}, "---", "---"},
    {"ForkAndJoin", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {}, "P---", "---P"},
    {"ForkWhoseBranchesForkAgain", 6, {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {3, 5}, {4, 5}, {2, 5}}, {}, "PP----", "-----P"},
    {"LabelledBranches", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {{0, "同意"}}, "X---", "---X"},
    {"TwoStartsMeet", 3, {{0, 2}, {1, 2}}, {}, "---", "--X"},
    {"ReworkLoopWithAnExit", 4, {{0, 1}, {1, 2}, {2, 1}, {1, 3}}, {}, "-X--", "-X--"},
    // A fork and its join inside a loop that is left after them.
    {"ForkAndJoinInsideALoop", 7, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}, {5, 1}, {5, 6}}, {},
     "-P---X-", "-X--P--"},
    // A choice on one branch of a fork: the join cannot be sure of a token from it.
    {"ChoiceOnABranchOfAFork", 6, {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {3, 5}, {4, 5}, {2, 5}},
     {{2, "是"}, {3, "否"}}, "PX----", "-----X"},
    // A branch that leaves the fork for the end: the join waits for the ones that come.
    {"ForkWithABranchToItsOwnEnd", 5, {{0, 1}, {0, 2}, {0, 3}, {1, 4}, {2, 4}}, {}, "P----", "----P"},
    // A fork's branch that forks again, all meeting at one join: a token from each.
    {"JoinOfANestedForkAndItsOuterOne", 5, {{0, 1}, {0, 4}, {1, 2}, {1, 3}, {2, 4}, {3, 4}}, {}, "PP---", "----P"},
    {"SelfLoop", 2, {{0, 1}, {1, 1}}, {}, "--", "-X"},
};

INSTANTIATE_TEST_SUITE_P(Gateways, GatewayKindsOf, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ProcessGraph, BridgesNotesInAChainAndNothingElse) {
  // b0 -> note n1 -> note n2 -> b1, b0 -> note n3 -> b0 (annotates b0), b1 -> b2, b1 -> n2.
  FlowDrawing drawing;
  for (const char* name : {"b0", "b1", "b2", "n1", "n2", "n3"}) {
    FlowBlock block;
    block.name = name;
    if (name[0] == 'n') block.kind = &kind_row(NodeKind::Text);
    drawing.blocks.push_back(block);
  }
  const std::vector<std::pair<std::size_t, std::size_t>> ends = {{0, 3}, {3, 4}, {4, 1}, {0, 5}, {5, 0}, {1, 2}, {1, 4}};
  for (std::size_t i = 0; i < ends.size(); ++i) {
    FlowConnector connector;
    connector.name = "line_" + std::to_string(i + 1);
    connector.start_block = ends[i].first;
    connector.end_block = ends[i].second;
    if (i == 0) connector.label = "转交";
    drawing.connectors.push_back(connector);
  }
  const ProcessGraph graph = process_graph(drawing);
  std::vector<std::string> flows;
  for (const ProcessFlow& flow : graph.flows)
    flows.push_back(drawing.blocks[flow.from].name + ">" + drawing.blocks[flow.to].name + " " +
                    std::string(flow.label) + (flow.bridged() ? " bridged" : ""));
  // b1 -> n2 leads back to b1 only: no bridge from a block to itself.
  EXPECT_EQ(flows, (std::vector<std::string>{"b1>b2 ", "b0>b1 转交 bridged"}));
  EXPECT_TRUE(graph.is_start(0));
  EXPECT_TRUE(graph.is_end(2));
  EXPECT_EQ(start_nodes(graph), std::vector<std::size_t>{0});
}

}  // namespace
}  // namespace flow::testing
