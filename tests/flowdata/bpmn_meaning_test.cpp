// The BPMN export means what the drawing means: each drawing of a table, drawn with the
// designer's own functions, is exported as an executable process, linted with bpmnlint's
// recommended rules (no error) and run with bpmn-engine once for every branch each exclusive
// gateway can take. Every run must end, reach an end event exactly once and take only the
// branch chosen; a parallel fork runs each of its branches and a parallel join waits for all
// of its own. Each drawing also says what its export must hold, and its diagram keeps events,
// gateways and labels clear of the blocks and the lines.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "flowdata/bpmn_export.h"
#include "flowdata/flow_drawing.h"
#include "tests/flowdata/bpmn_reader.h"
#include "tests/flowdata/bpmn_runner.h"
#include "tests/flowdata/designer_hands.h"
#include "tests/support/designer_fixture.h"

namespace flow::testing {
namespace {

namespace fs = std::filesystem;

struct MeaningCase {
  const char* label;
  std::function<void(DesignerHands&)> draw;
  // What the export must mean besides what every drawing must: checked on the file's elements.
  std::function<void(const ProcessOutcome&)> means;
  // Conditions put on connectors by name, standing in for the labels a user gives them.
  std::map<std::string, std::string> labels = {};
};
void PrintTo(const MeaningCase& c, std::ostream* os) { *os << c.label; }

class BpmnMeaning : public OpenedDesigner, public ::testing::WithParamInterface<MeaningCase> {
 protected:
  BpmnMeaning()
      : hands(designer, ws, canvas),
        dir_(fs::temp_directory_path() /
             ("bpmn_meaning_" + std::to_string(::getpid()) + "_" + GetParam().label)) {
    fs::create_directories(dir_);
  }
  ~BpmnMeaning() override { fs::remove_all(dir_); }

  // Draws the case and exports it as a process an engine may run; answers the file.
  fs::path export_drawing() {
    GetParam().draw(hands);
    std::unique_ptr<engine::RowSet> rows;
    designer.wf_getflowdata(rows);
    EXPECT_TRUE(rows);
    if (!rows) return {};
    FlowDrawing drawing = read_flow_drawing(designer.model(), *rows);
    for (FlowConnector& connector : drawing.connectors)
      if (auto it = GetParam().labels.find(connector.name); it != GetParam().labels.end())
        connector.label = it->second;
    const fs::path file = dir_ / (std::string(GetParam().label) + ".bpmn");
    EXPECT_TRUE(write_bpmn_file(file.string(), bpmn_document(drawing, GetParam().label, {true})).ok());
    return file;
  }

  // Exports the case, lints it and runs it.
  ProcessOutcome outcome() {
    const fs::path file = export_drawing();
    std::map<std::string, ProcessOutcome> outcomes;
    EXPECT_TRUE(lint_and_run(dir_, {{GetParam().label, file}}, outcomes));
    return outcomes[GetParam().label];
  }

  DesignerHands hands;
  fs::path dir_;
};

// ---- what a run did ----------------------------------------------------------------------

std::size_t count_of(const EngineRun& run, const std::string& what, const std::string& id) {
  return static_cast<std::size_t>(std::count(run.steps.begin(), run.steps.end(), std::make_pair(what, id)));
}

// Where the k-th step (from 0) `what` of `id` stands in the run, or steps.size().
std::size_t place_of(const EngineRun& run, const std::string& what, const std::string& id, std::size_t k) {
  for (std::size_t i = 0; i < run.steps.size(); ++i)
    if (run.steps[i] == std::make_pair(what, id) && k-- == 0) return i;
  return run.steps.size();
}

std::size_t end_events_reached(const ProcessOutcome& p, const EngineRun& run) {
  std::size_t reached = 0;
  for (const std::string& event : p.of_type("bpmn:EndEvent")) reached += count_of(run, "end", event);
  return reached;
}

// The first flow from the element named `from` to the one named `to`, through gateways.
bool flows_through_gateways(const ProcessOutcome& p, const std::string& from, const std::string& to) {
  std::vector<std::string> todo = {p.named(from)};
  std::set<std::string> seen;
  while (!todo.empty()) {
    const std::string id = todo.back();
    todo.pop_back();
    if (!seen.insert(id).second) continue;
    for (const std::string& flow : p.outgoing(id)) {
      const std::string& target = p.flows.at(flow).second;
      if (target == p.named(to)) return true;
      if (p.type.at(target).find("Gateway") != std::string::npos) todo.push_back(target);
    }
  }
  return false;
}

// ---- the table -----------------------------------------------------------------------------
// The decision drawings (approve or reject at a decision, a decision inside a loop, a decision
// with one labelled and one default flow) join the table with the decision block.

const MeaningCase kDrawings[] = {
    {"ForkAndJoin",
     [](DesignerHands& h) {
       auto a = h.block("oval", 800, 1000, "申请");
       auto b = h.block("r", 2000, 400, "审核");
       auto c = h.block("r", 2000, 1600, "备案");
       auto d = h.block("r", 3200, 1000, "归档");
       h.join(a, b, 2);
       h.join(a, c, 2);
       h.join(b, d, 2);
       h.join(c, d, 2);
     },
     [](const ProcessOutcome& p) {
       EXPECT_EQ(p.of_type("bpmn:ParallelGateway").size(), 2u);
       EXPECT_EQ(p.of_type("bpmn:ExclusiveGateway").size(), 0u);
       EXPECT_TRUE(flows_through_gateways(p, "申请", "审核"));
       EXPECT_TRUE(flows_through_gateways(p, "备案", "归档"));
     }},
    {"ReworkLoopWithExit",  // without labels, the split that loops back is still a choice
     [](DesignerHands& h) {
       auto a = h.block("oval", 800, 1000, "提交");
       auto b = h.block("r", 2000, 1000, "审核");
       auto c = h.block("r", 2000, 2200, "修改");
       auto d = h.block("r", 3400, 1000, "完成");
       h.join(a, b);
       h.join(b, d);
       h.join(b, c, 1);
       h.join(c, b, 2);
     },
     [](const ProcessOutcome& p) {
       EXPECT_EQ(p.of_type("bpmn:ParallelGateway").size(), 0u);
       // The split after 审核 and the merge before it.
       EXPECT_EQ(p.of_type("bpmn:ExclusiveGateway").size(), 2u);
       EXPECT_TRUE(flows_through_gateways(p, "修改", "审核"));
       EXPECT_EQ(p.runs.size(), 2u);  // the way round again, and the way out
     }},
    {"ForkAndJoinInsideALoop",  // both countersignatures each time round
     [](DesignerHands& h) {
       auto a = h.block("oval", 800, 1400, "提交");
       auto b = h.block("r", 2000, 1400, "审核");
       auto c = h.block("r", 3200, 800, "会签甲");
       auto d = h.block("r", 3200, 2000, "会签乙");
       auto e = h.block("r", 4400, 1400, "汇总");
       auto f = h.block("r", 5600, 1400, "完成");
       h.join(a, b);
       h.join(b, c, 2);
       h.join(b, d, 2);
       h.join(c, e, 2);
       h.join(d, e, 2);
       h.join(e, f);
       h.join(e, b, 1);
     },
     [](const ProcessOutcome& p) {
       // The fork after 审核 and the join before 汇总; the way out after 汇总 and the merge
       // before 审核.
       EXPECT_EQ(p.of_type("bpmn:ParallelGateway").size(), 2u);
       EXPECT_EQ(p.of_type("bpmn:ExclusiveGateway").size(), 2u);
       EXPECT_EQ(p.runs.size(), 2u);
     }},
    {"NoteOnTheFirstAndLastBlock",
     [](DesignerHands& h) {
       auto a = h.block("oval", 1200, 1000, "申请");
       auto b = h.block("r", 2400, 1000, "审批");
       auto c = h.block("r", 3600, 1000, "归档");
       h.join(h.block("text", 1200, 300, "申请人填写"), a);
       h.join(a, b);
       h.join(b, c);
       h.join(c, h.block("text", 3600, 1800, "保存五年"));
     },
     [](const ProcessOutcome& p) {
       EXPECT_EQ(p.of_type("bpmn:StartEvent").size(), 1u);
       EXPECT_EQ(p.of_type("bpmn:EndEvent").size(), 1u);
       EXPECT_TRUE(flows_through_gateways(p, "开始", "申请"));
       EXPECT_TRUE(flows_through_gateways(p, "归档", "结束"));
     }},
    {"NoteInTheMiddleOfAChain",
     [](DesignerHands& h) {
       auto a = h.block("oval", 800, 1000, "申请");
       auto b = h.block("r", 2000, 1000, "审批");
       auto note = h.block("text", 3200, 1000, "转交档案室");
       auto c = h.block("r", 4400, 1000, "归档");
       h.join(a, b);
       h.join(b, note);
       h.join(note, c);
     },
     [](const ProcessOutcome& p) {
       EXPECT_TRUE(flows_through_gateways(p, "审批", "归档"));
       EXPECT_EQ(p.of_type("bpmn:StartEvent").size(), 1u);
       EXPECT_EQ(p.of_type("bpmn:EndEvent").size(), 1u);
       // 归档 starts only after 审批 has ended.
       for (const auto& [name, run] : p.runs)
         EXPECT_LT(place_of(run, "end", p.named("审批"), 0), place_of(run, "end", p.named("归档"), 0)) << name;
     }},
    {"StartAndEndEllipses",
     [](DesignerHands& h) {
       auto a = h.block("oval", 800, 1000, "开始");
       auto b = h.block("rr", 2000, 1000, "审批");  // a process of its own
       auto c = h.block("oval", 3200, 1000, "结束");
       h.join(a, b);
       h.join(b, c);
     },
     [](const ProcessOutcome& p) {
       EXPECT_EQ(p.of_type("bpmn:StartEvent").size(), 1u);
       EXPECT_EQ(p.of_type("bpmn:EndEvent").size(), 1u);
       EXPECT_EQ(p.type.at(p.named("开始")), "bpmn:StartEvent");
       EXPECT_EQ(p.type.at(p.named("结束")), "bpmn:EndEvent");
       EXPECT_EQ(p.of_type("bpmn:Task").size(), 0u);
       EXPECT_EQ(p.type.at(p.named("审批")), "bpmn:CallActivity");
     }},
    {"LabelledBranchesOfABlock",
     [](DesignerHands& h) {
       auto a = h.block("oval", 800, 1000, "申请");
       auto b = h.block("r", 2000, 1000, "审批");
       auto c = h.block("r", 3400, 400, "归档");
       auto d = h.block("r", 3400, 1600, "退回");
       h.join(a, b);
       h.join(b, c, 1);
       h.join(b, d, 1);
     },
     [](const ProcessOutcome& p) {
       ASSERT_EQ(p.of_type("bpmn:ExclusiveGateway").size(), 1u);
       EXPECT_EQ(p.of_type("bpmn:ParallelGateway").size(), 0u);
       EXPECT_NE(p.named("同意"), "");
       EXPECT_NE(p.named("不同意"), "");
       EXPECT_EQ(p.runs.size(), 2u);
     },
     {{"line_2", "同意"}, {"line_3", "不同意"}}},
    {"OneLabelledBranchAndADefault",
     [](DesignerHands& h) {
       auto a = h.block("oval", 800, 1000, "申请");
       auto b = h.block("r", 2000, 1000, "审批");
       auto c = h.block("r", 3400, 400, "归档");
       auto d = h.block("r", 3400, 1600, "补充材料");
       h.join(a, b);
       h.join(b, c, 1);
       h.join(b, d, 1);
     },
     [](const ProcessOutcome& p) {
       ASSERT_EQ(p.of_type("bpmn:ExclusiveGateway").size(), 1u);
       EXPECT_EQ(p.runs.size(), 2u);  // the condition, and the default when it does not hold
     },
     {{"line_2", "同意"}}},
    {"ApproveOrRejectAtADecision",  // conditions set on the drawing, as the user sets them
     [](DesignerHands& h) {
       auto a = h.block("oval", 800, 1000, "申请");
       auto b = h.block("dec", 2000, 1000, "部门经理审批");
       auto c = h.block("r", 3400, 400, "归档");
       auto d = h.block("r", 3400, 1600, "退回");
       h.join(a, b);
       h.join(b, c, 1);
       h.join(b, d, 1);
       h.condition(2, "同意");
       h.condition(3, "不同意");
     },
     [](const ProcessOutcome& p) {
       // The decision is the gateway itself, named after its caption.
       ASSERT_EQ(p.of_type("bpmn:ExclusiveGateway").size(), 1u);
       EXPECT_NE(p.named("部门经理审批"), "");
       EXPECT_EQ(p.of_type("bpmn:ParallelGateway").size(), 0u);
       EXPECT_EQ(p.runs.size(), 2u);
     }},
    {"DecisionInsideALoop",  // 复核 sends the work back round until it passes
     [](DesignerHands& h) {
       auto a = h.block("oval", 800, 1000, "提交");
       auto b = h.block("r", 2000, 1000, "修改");
       auto c = h.block("dec", 3200, 1000, "复核");
       auto d = h.block("r", 4400, 1000, "完成");
       h.join(a, b);
       h.join(b, c);
       h.join(c, d);
       h.join(c, b, 2);
       h.condition(3, "通过");
       h.condition(4, "不通过");
     },
     [](const ProcessOutcome& p) {
       EXPECT_EQ(p.of_type("bpmn:ParallelGateway").size(), 0u);
       // The decision, and the merge before 修改 of the way in and the way back.
       EXPECT_EQ(p.of_type("bpmn:ExclusiveGateway").size(), 2u);
       EXPECT_EQ(p.runs.size(), 2u);
     }},
    {"DecisionWithALabelledFlowAndADefault",
     [](DesignerHands& h) {
       auto a = h.block("oval", 800, 1000, "申请");
       auto b = h.block("dec", 2000, 1000, "金额");
       auto c = h.block("r", 3400, 400, "总经理审批");
       auto d = h.block("r", 3400, 1600, "财务付款");
       h.join(a, b);
       h.join(b, c, 1);
       h.join(b, d, 1);
       h.condition(2, "大于一万");
     },
     [](const ProcessOutcome& p) {
       ASSERT_EQ(p.of_type("bpmn:ExclusiveGateway").size(), 1u);
       EXPECT_EQ(p.runs.size(), 2u);  // the condition, and the default when it does not hold
     }},
};

TEST_P(BpmnMeaning, LintsWithoutErrors) {
  const ProcessOutcome p = outcome();
  ASSERT_FALSE(p.type.empty());
  for (const LintFinding& finding : p.lint)
    EXPECT_NE(finding.category, "error") << finding.rule << " " << finding.element << ": " << finding.message;
}

TEST_P(BpmnMeaning, EveryRunEndsOnceAndTakesOnlyTheChosenBranches) {
  const ProcessOutcome p = outcome();
  ASSERT_FALSE(p.runs.empty());
  for (const auto& [name, run] : p.runs) {
    EXPECT_EQ(run.status, "completed") << name;
    EXPECT_EQ(end_events_reached(p, run), 1u) << name;
    // Each visit of a gateway takes one branch: the one chosen first, then the way on.
    for (const auto& [gateway, choice] : run.choices) {
      const std::size_t visits = count_of(run, "end", gateway);
      EXPECT_GE(visits, 1u) << name << " " << gateway;
      for (const std::string& flow : p.outgoing(gateway)) {
        const std::size_t expected = (flow == choice.first ? 1 : 0) + (flow == choice.second && visits > 0 ? visits - 1 : 0);
        EXPECT_EQ(count_of(run, "take", flow), visits ? expected : 0) << name << " " << gateway << " " << flow;
      }
    }
  }
}

TEST_P(BpmnMeaning, ForksRunEveryBranchAndJoinsWaitForAllOfTheirs) {
  const ProcessOutcome p = outcome();
  ASSERT_FALSE(p.runs.empty());
  for (const auto& [name, run] : p.runs) {
    for (const std::string& gateway : p.of_type("bpmn:ParallelGateway")) {
      const std::size_t passes = count_of(run, "end", gateway);
      if (p.outgoing(gateway).size() >= 2) {
        for (const std::string& flow : p.outgoing(gateway))
          EXPECT_EQ(count_of(run, "take", flow), passes) << name << " fork " << gateway << " " << flow;
      }
      if (p.incoming(gateway).size() < 2) continue;
      for (const std::string& flow : p.incoming(gateway)) {
        EXPECT_EQ(count_of(run, "take", flow), passes) << name << " join " << gateway << " " << flow;
        for (std::size_t k = 0; k < passes; ++k)
          EXPECT_LT(place_of(run, "take", flow, k), place_of(run, "end", gateway, k))
              << name << " join " << gateway << " went on before " << flow;
      }
    }
  }
}

TEST_P(BpmnMeaning, MeansWhatTheDrawingSays) {
  const ProcessOutcome p = outcome();
  ASSERT_FALSE(p.type.empty());
  GetParam().means(p);
}

// Whether the segment from a to b passes through the inside of the box (x, y, w, h): looked
// at every tenth of a pixel along it.
bool runs_through(std::pair<double, double> a, std::pair<double, double> b, const std::vector<double>& box) {
  const double length = std::hypot(b.first - a.first, b.second - a.second);
  const int steps = std::max(1, static_cast<int>(length * 10));
  for (int i = 0; i <= steps; ++i) {
    const double x = a.first + (b.first - a.first) * i / steps, y = a.second + (b.second - a.second) * i / steps;
    if (x > box[0] && x < box[0] + box[2] && y > box[1] && y < box[1] + box[3]) return true;
  }
  return false;
}

bool apart(const std::vector<double>& a, const std::vector<double>& b) {
  return a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1];
}

TEST_P(BpmnMeaning, KeepsEventsGatewaysAndLabelsClearOfBlocksAndLines) {
  const fs::path file = export_drawing();
  ReadBpmn read;
  ASSERT_TRUE(read_bpmn_file(file, read));
  EXPECT_EQ(read.problems, std::vector<std::string>{});
  std::vector<std::string> blocks, added;
  for (const auto& [id, type] : read.type) {
    if (type == "bpmn:SequenceFlow" || type == "bpmn:Association") continue;
    const bool event_or_gateway = type.find("Event") != std::string::npos || type.find("Gateway") != std::string::npos;
    (event_or_gateway ? added : blocks).push_back(id);
  }
  for (const std::string& shape : added)
    for (const std::string& block : blocks)
      EXPECT_TRUE(apart(read.shapes[shape], read.shapes[block])) << shape << " covers " << block;
  // Every event and every named flow or gateway has its label.
  for (const auto& [id, type] : read.type) {
    const bool named = !read.name[id].empty() && (type == "bpmn:SequenceFlow" || type.find("Gateway") != std::string::npos);
    if (type.find("Event") != std::string::npos || named) {
      EXPECT_EQ(read.labels.count(id), 1u) << id;
    }
  }
  for (const auto& [id, label] : read.labels) {
    ASSERT_EQ(label.size(), 4u) << id;
    for (const auto& [flow, points] : read.edges)
      for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_FALSE(runs_through(points[i - 1], points[i], label)) << "the label of " << id << " sits on " << flow;
    for (const std::string& block : blocks)
      EXPECT_TRUE(apart(label, read.shapes[block])) << "the label of " << id << " covers " << block;
  }
}

INSTANTIATE_TEST_SUITE_P(Bpmn, BpmnMeaning, ::testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace flow::testing
