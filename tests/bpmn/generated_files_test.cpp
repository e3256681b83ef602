// BPMN files as a modeler writes them, made in the set-up with the BPMN model library and
// bpmn-auto-layout (tests/bpmn/make_bpmn.mjs): each is read and compared line for line with
// what the model library itself reads from the same file, and each case checks the thing it
// is made for (a decision's conditions and default flow, lanes, pools, what is left out ...).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "bpmn/bpmn_reader.h"
#include "bpmn/reading_notes.h"
#include "tests/bpmn/description_lines.h"
#include "tests/bpmn/generated_models.h"

namespace flow::bpmn::testing {
namespace {

namespace fs = std::filesystem;

class GeneratedFiles : public GeneratedModels {
 protected:
  // Reads case `name`; stops the test when it cannot.
  BpmnProcess read(const std::string& name) {
    const BpmnReading reading = read_bpmn_file(model_file(name).string());
    if (!reading.process) throw std::runtime_error(name + ": " + reading.error);
    return *reading.process;
  }
  std::vector<std::string> library_reading(const std::string& name) {
    return lines_of(folder_ / (name + ".read"));
  }
};

const FlowNode& node(const BpmnProcess& p, const std::string& id) {
  const FlowNode* found = p.find_node(id);
  if (!found) throw std::runtime_error("no node " + id);
  return *found;
}

const SequenceFlow& flow(const BpmnProcess& p, const std::string& id) {
  for (const SequenceFlow& f : p.flows)
    if (f.id == id) return f;
  throw std::runtime_error("no flow " + id);
}

std::map<std::string, std::size_t> left_out(const BpmnProcess& p) {
  std::map<std::string, std::size_t> counts;
  for (const LeftOut& entry : p.left_out) counts[entry.element] = entry.count;
  return counts;
}

struct GeneratedCase {
  const char* name;
  std::map<std::string, std::size_t> left_out;
  std::function<void(const BpmnProcess&)> check;  // what this file is made to show
};
void PrintTo(const GeneratedCase& c, std::ostream* os) { *os << c.name; }

class EachGeneratedFile : public GeneratedFiles, public ::testing::WithParamInterface<GeneratedCase> {};

TEST_P(EachGeneratedFile, ReadsAsTheModelLibraryReadsIt) {
  const GeneratedCase& c = GetParam();
  const BpmnProcess p = read(c.name);
  EXPECT_EQ(p.problems.size(), 0u) << p.problems.front().text();
  EXPECT_EQ(left_out(p), c.left_out);

  // The library's reading holds what the description leaves out as well: the flows from and
  // to elements not shown.
  std::vector<std::string> expected = library_reading(c.name);
  std::erase_if(expected, [&](const std::string& line) {
    std::istringstream words(line);
    std::string kind, id, source, target;
    words >> kind >> id >> source >> target;
    if (kind == "edge") return !std::any_of(p.flows.begin(), p.flows.end(), [&](auto& f) { return f.id == id; }) &&
                               !std::any_of(p.associations.begin(), p.associations.end(), [&](auto& a) { return a.id == id; });
    return kind == "flow" && (!p.find_node(source) || !p.find_node(target));
  });
  std::vector<std::string> ours = description_lines(p);
  std::sort(expected.begin(), expected.end());
  std::sort(ours.begin(), ours.end());
  EXPECT_EQ(ours, expected);
  c.check(p);
}

// Replaces every `from` in `text` by `to`.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST_P(EachGeneratedFile, ReadsTheSameWithPrefixesOfAnotherChoice) {
  const GeneratedCase& c = GetParam();
  const BpmnProcess p = read(c.name);
  std::ifstream in(folder_ / (std::string(c.name) + ".bpmn"));
  std::stringstream text;
  text << in.rdbuf();
  // The model as the default namespace; the diagram's three under prefixes of no meaning.
  std::string other = text.str();
  for (const auto& [from, to] : {std::pair{"xmlns:bpmn=", "xmlns="}, {"<bpmn:", "<"}, {"</bpmn:", "</"},
                                 {"xmlns:bpmndi=", "xmlns:q1="}, {"<bpmndi:", "<q1:"}, {"</bpmndi:", "</q1:"},
                                 {"xmlns:dc=", "xmlns:q2="}, {"<dc:", "<q2:"}, {"xmlns:di=", "xmlns:q3="},
                                 {"<di:", "<q3:"}})
    other = replaced(other, from, to);
  ASSERT_EQ(other.find("bpmn:definitions"), std::string::npos);
  const BpmnReading again = read_bpmn_text(other);
  ASSERT_TRUE(again.process) << again.error;
  EXPECT_EQ(description_lines(*again.process), description_lines(p));
}

const GeneratedCase kCases[] = {
    {"chain", {}, [](const BpmnProcess& p) {
       EXPECT_EQ(p.nodes.size(), 5u);
       EXPECT_EQ(p.flows.size(), 4u);
       EXPECT_TRUE(p.has_diagram);
       EXPECT_EQ(reading_notes(p), std::vector<std::string>{});
     }},
    {"exclusive", {}, [](const BpmnProcess& p) {
       EXPECT_EQ(node(p, "Decide").kind, NodeKind::ExclusiveGateway);
       EXPECT_EQ(node(p, "Decide").default_flow, "No");
       EXPECT_EQ(flow(p, "Yes").name, "同意");
       EXPECT_EQ(flow(p, "Yes").condition, "${approved}");
       EXPECT_EQ(flow(p, "Unnamed").name, "");
       EXPECT_EQ(flow(p, "Unnamed").condition, "${urgent == true}");
       EXPECT_EQ(flow(p, "No").condition, "");
     }},
    {"parallel", {}, [](const BpmnProcess& p) {
       EXPECT_EQ(node(p, "Fork").kind, NodeKind::ParallelGateway);
       EXPECT_EQ(std::count_if(p.flows.begin(), p.flows.end(), [](auto& f) { return f.source == "Fork"; }), 2);
       EXPECT_EQ(std::count_if(p.flows.begin(), p.flows.end(), [](auto& f) { return f.target == "Join"; }), 2);
     }},
    {"loop", {}, [](const BpmnProcess& p) {
       EXPECT_EQ(flow(p, "Again").target, "Fill");
       EXPECT_EQ(flow(p, "Again").name, "否");
       EXPECT_GE(flow(p, "Again").waypoints.size(), 2u);
     }},
    {"events", {}, [](const BpmnProcess& p) {
       EXPECT_EQ(node(p, "Start").trigger, "timer");
       EXPECT_EQ(node(p, "Wait").kind, NodeKind::IntermediateCatchEvent);
       EXPECT_EQ(node(p, "Wait").trigger, "message");
       EXPECT_EQ(node(p, "Tell").kind, NodeKind::IntermediateThrowEvent);
       EXPECT_EQ(node(p, "Plain").trigger, "");
       EXPECT_EQ(node(p, "End").trigger, "terminate");
     }},
    {"annotation", {}, [](const BpmnProcess& p) {
       ASSERT_EQ(p.annotations.size(), 1u);
       EXPECT_EQ(p.annotations[0].text, "三个工作日内\n办结");
       EXPECT_TRUE(p.annotations[0].bounds);
       ASSERT_EQ(p.associations.size(), 1u);
       EXPECT_EQ(p.associations[0].source, "B");
       EXPECT_EQ(node(p, "Start").label, (Bounds{50.5, 95, 50, 14}));
       EXPECT_EQ(flow(p, "Flow_A_B").label, (Bounds{280, 50, 40.25, 14}));
     }},
    {"lanes", {}, [](const BpmnProcess& p) {
       EXPECT_EQ(p.lanes.size(), 4u);
       EXPECT_EQ(node(p, "Ask").lane, "Applicant");
       EXPECT_EQ(node(p, "Check").lane, "Clerk");  // the innermost lane that lists it
       EXPECT_EQ(node(p, "End").lane, "Office");
     }},
    {"two_pools", {{"messageFlow", 2}}, [](const BpmnProcess& p) {
       EXPECT_EQ(p.pool, "客户");
       EXPECT_EQ(p.other_pools, (std::vector<std::string>{"供应商", "Bank"}));
       EXPECT_EQ(p.find_node("Receive"), nullptr);
       const std::vector<std::string> notes = reading_notes(p);
       ASSERT_EQ(notes.size(), 2u);
       EXPECT_NE(notes[0].find("供应商"), std::string::npos);
       EXPECT_NE(notes[1].find("2"), std::string::npos);
     }},
    {"no_diagram", {}, [](const BpmnProcess& p) {
       EXPECT_FALSE(p.has_diagram);
       EXPECT_EQ(p.nodes.size(), 4u);
       for (const SequenceFlow& f : p.flows) EXPECT_TRUE(f.waypoints.empty());
     }},
    {"camunda", {}, [](const BpmnProcess& p) {
       EXPECT_EQ(node(p, "Approve").name, "经理审批");
       EXPECT_EQ(node(p, "Decide").default_flow, "Else");
       EXPECT_EQ(p.nodes.size(), 6u);
     }},
    {"flowable", {}, [](const BpmnProcess& p) {
       EXPECT_EQ(node(p, "Notify").kind, NodeKind::ServiceTask);
       EXPECT_EQ(flow(p, "Ok").condition, "${approved}");
     }},
    {"chinese_text", {}, [](const BpmnProcess& p) {
       EXPECT_EQ(p.name, "引号\"与'<&>");
       EXPECT_EQ(node(p, "A").name, "“审批”\n\"甲\" & '乙' <丙>");
       EXPECT_EQ(node(p, "A").documentation, "说明：<b>&amp;</b> \"全部\" '所有'");
       EXPECT_EQ(node(p, "B").name, "a]]>b &#10; 末尾 ");
       EXPECT_EQ(flow(p, "F").condition, "x < 3 && y > \"2\"");
     }},
    {"every_kind", {}, [](const BpmnProcess& p) {
       EXPECT_EQ(p.nodes.size(), 17u);
       const FlowNode& expanded = node(p, "Expanded");
       ASSERT_EQ(expanded.inner.size(), 4u);
       EXPECT_EQ(expanded.inner[3].id, "Deepest");
       EXPECT_EQ(expanded.inner[3].level, 2);
       EXPECT_EQ(node(p, "Call").kind, NodeKind::CallActivity);
       EXPECT_EQ(node(p, "Collapsed").expanded, false);
       EXPECT_EQ(node(p, "Expanded").expanded, true);
       EXPECT_EQ(node(p, "Tx").expanded, std::nullopt);
       EXPECT_TRUE(is_gateway(node(p, "ComplexGateway").kind));
     }},
    {"left_out",
     {{"boundaryEvent", 1}, {"dataObjectReference", 1}, {"dataInputAssociation", 1},
      {"multiInstanceLoopCharacteristics", 1}, {"group", 1}, {"sequenceFlow", 1}},
     [](const BpmnProcess& p) {
       EXPECT_EQ(p.find_node("Late"), nullptr);
       EXPECT_NE(p.find_node("Escalate"), nullptr);
       const std::vector<std::string> notes = reading_notes(p);
       ASSERT_EQ(notes.size(), 1u);
       EXPECT_NE(notes[0].find("边界事件 1 个"), std::string::npos) << notes[0];
     }},
};

INSTANTIATE_TEST_SUITE_P(Bpmn, EachGeneratedFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flow::bpmn::testing
