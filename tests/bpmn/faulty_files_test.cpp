// BPMN files that are wrong or hostile: what is faulty is listed with its place and skipped,
// what is not BPMN or not XML at all is refused with a message that says where, and a file of
// 100 MB is read in the memory of what it describes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bpmn/bpmn_reader.h"
#include "bpmn/reading_notes.h"

namespace flow::bpmn {
namespace {

namespace fs = std::filesystem;

// A definitions element around `process_body`, which begins on line 4.
std::string file_with(const std::string& process_body, const std::string& after_process = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<bpmn:definitions xmlns:bpmn=\"" + std::string(kModelNamespace) +
         "\" xmlns:bpmndi=\"" + std::string(kDiagramNamespace) + "\" xmlns:dc=\"" +
         std::string(kShapesNamespace) + "\" xmlns:di=\"" + std::string(kLinesNamespace) +
         "\" id=\"D\">\n<bpmn:process id=\"P\">\n" + process_body + "</bpmn:process>\n" +
         after_process + "</bpmn:definitions>\n";
}

BpmnProcess read_process(const std::string& text) {
  BpmnReading reading = read_bpmn_text(text);
  if (!reading.process) throw std::runtime_error("not read: " + reading.error);
  return std::move(*reading.process);
}

std::vector<std::string> node_ids(const BpmnProcess& p) {
  std::vector<std::string> ids;
  for (const FlowNode& n : p.nodes) ids.push_back(n.id);
  return ids;
}

struct FaultyCase {
  const char* label;
  std::string text;
  std::vector<std::string> nodes;  // what is kept
  std::size_t flows;
  std::vector<std::string> problems;  // "line:column word" for each, word a part of its message
};

TEST(FaultyBpmn, ListsWhatIsWrongWithItsPlaceAndSkipsIt) {
  const std::string two_tasks = "<bpmn:task id=\"A\" name=\"甲\"/>\n<bpmn:task id=\"B\"/>\n";
  const FaultyCase cases[] = {
      {"a duplicate id", two_tasks + "<bpmn:userTask id=\"A\" name=\"重复\"/>\n", {"A", "B"}, 0,
       {"6:1 A"}},
      {"an element without an id", two_tasks + "<bpmn:task name=\"无名\"/>\n", {"A", "B"}, 0,
       {"6:1 id"}},
      {"a flow to an element that does not exist",
       two_tasks + "<bpmn:sequenceFlow id=\"F\" sourceRef=\"A\" targetRef=\"Nowhere\"/>\n"
                   "<bpmn:sequenceFlow id=\"G\" sourceRef=\"A\" targetRef=\"B\"/>\n",
       {"A", "B"}, 1, {"6:1 Nowhere"}},
      {"a flow without its ends", two_tasks + "<bpmn:sequenceFlow id=\"F\" sourceRef=\"A\"/>\n",
       {"A", "B"}, 0, {"6:1 F"}},
      {"a default flow that does not leave its gateway",
       "<bpmn:exclusiveGateway id=\"G\" default=\"F\"/>\n" + two_tasks +
           "<bpmn:sequenceFlow id=\"F\" sourceRef=\"A\" targetRef=\"B\"/>\n",
       {"G", "A", "B"}, 1, {"4:1 F"}},
      {"a lane listing an element that does not exist",
       two_tasks + "<bpmn:laneSet id=\"S\"><bpmn:lane id=\"L\" name=\"甲\">\n"
                   "  <bpmn:flowNodeRef>A</bpmn:flowNodeRef><bpmn:flowNodeRef>Ghost</bpmn:flowNodeRef>\n"
                   "</bpmn:lane></bpmn:laneSet>\n",
       {"A", "B"}, 0, {"7:41 Ghost"}},
      {"an association to nothing",
       two_tasks + "<bpmn:textAnnotation id=\"N\"><bpmn:text>注</bpmn:text></bpmn:textAnnotation>\n"
                   "<bpmn:association id=\"X\" sourceRef=\"N\" targetRef=\"Ghost\"/>\n",
       {"A", "B"}, 0, {"7:1 Ghost"}},
      {"diagram shapes of nothing and of numbers that are none",
       two_tasks,
       {"A", "B"}, 0, {"8:1 Ghost", "10:3 A"}},
  };
  const std::string diagram =
      "<bpmndi:BPMNDiagram id=\"Dg\"><bpmndi:BPMNPlane id=\"Pl\" bpmnElement=\"P\">\n"
      "<bpmndi:BPMNShape id=\"S1\" bpmnElement=\"Ghost\"><dc:Bounds x=\"1\" y=\"1\" width=\"1\" height=\"1\"/></bpmndi:BPMNShape>\n"
      "<bpmndi:BPMNShape id=\"S2\" bpmnElement=\"A\">\n"
      "  <dc:Bounds x=\"1\" y=\"nan\" width=\"1e999\" height=\"1\"/></bpmndi:BPMNShape>\n"
      "</bpmndi:BPMNPlane></bpmndi:BPMNDiagram>\n";
  for (const FaultyCase& c : cases) {
    const bool with_diagram = std::string(c.label).rfind("diagram", 0) == 0;
    const BpmnProcess p = read_process(file_with(c.text, with_diagram ? diagram : ""));
    EXPECT_EQ(node_ids(p), c.nodes) << c.label;
    EXPECT_EQ(p.flows.size(), c.flows) << c.label;
    ASSERT_EQ(p.problems.size(), c.problems.size()) << c.label << ": " << p.problems.front().text();
    for (std::size_t i = 0; i < c.problems.size(); ++i) {
      const Problem& problem = p.problems[i];
      const std::string place = std::to_string(problem.place.line) + ":" + std::to_string(problem.place.column);
      const std::string word = c.problems[i].substr(c.problems[i].find(' ') + 1);
      EXPECT_EQ(place + " " + word, c.problems[i]) << c.label << ": " << problem.text();
      EXPECT_NE(problem.message.find(word), std::string::npos) << c.label << ": " << problem.text();
    }
    // The user is told each of them.
    EXPECT_EQ(reading_notes(p).size(), c.problems.size()) << c.label;
  }
}

TEST(FaultyBpmn, RefusesWhatIsNoBpmnProcessSayingWhere) {
  const std::string bpmn(kModelNamespace);
  const struct {
    const char* label;
    std::string text;
    const char* said;  // a part of the message
  } cases[] = {
      {"another XML file", "<?xml version=\"1.0\"?>\n<html><body/></html>", "<html>"},
      {"definitions of another namespace",
       "<definitions xmlns=\"http://www.omg.org/bpmn20\"><process id=\"P\"/></definitions>",
       "http://www.omg.org/bpmn20"},
      {"no process", "<definitions xmlns=\"" + bpmn + "\"><collaboration id=\"C\"/></definitions>", "process"},
      {"malformed", file_with("<bpmn:task id=\"A\">\n</bpmn:process>"), "第 5 行第 1 列"},
      {"truncated", file_with("").substr(0, 200), "文件不完整"},
      {"a document type", "<?xml version=\"1.0\"?>\n<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                          "<definitions xmlns=\"" + bpmn + "\"><process id=\"P\">&x;</process></definitions>",
       "第 2 行第 1 列"},
      {"an undeclared entity", file_with("<bpmn:task id=\"A\" name=\"&xxe;\"/>\n"), "第 4 行第 25 列"},
  };
  for (const auto& c : cases) {
    const BpmnReading reading = read_bpmn_text(c.text);
    EXPECT_FALSE(reading.process) << c.label;
    EXPECT_NE(reading.error.find(c.said), std::string::npos) << c.label << ": " << reading.error;
  }
  const BpmnReading missing = read_bpmn_file("/no/such/file.bpmn");
  EXPECT_FALSE(missing.process);
  EXPECT_NE(missing.error.find("/no/such/file.bpmn"), std::string::npos);
}

TEST(FaultyBpmn, TellsABpmnRootFromAnyOtherXml) {
  const struct {
    std::string text;
    bool bpmn;
  } cases[] = {
      {file_with(""), true},
      {"\xEF\xBB\xBF<!-- x --><m:definitions xmlns:m=\"" + std::string(kModelNamespace) + "\">", true},
      {"<definitions xmlns=\"urn:other\"/>", false},
      {"<html/>", false},
      {"not xml", false},
      {"", false},
  };
  for (const auto& c : cases) {
    xml::TextSource source(c.text);
    EXPECT_EQ(has_bpmn_root(source), c.bpmn) << c.text;
  }
}

// The process's peak resident memory since `reset_peak` (Linux: /proc/self/status VmHWM).
std::size_t peak_kilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6));
  return 0;
}
std::size_t resident_kilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
  return 0;
}
bool reset_peak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

TEST(LargeBpmn, A100MegabyteFileIsReadInTheMemoryOfWhatItDescribes) {
  const fs::path folder = fs::temp_directory_path() / ("bpmn_large_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "large.bpmn";
  {
    // Ten tasks carrying 100 MB of a workflow engine's extension elements between them.
    std::ofstream out(file, std::ios::binary);
    std::string head = file_with("");
    head.resize(head.find("</bpmn:process>"));
    out << head;
    std::string extension = "<x:property name=\"名称\" value=\"";
    extension += std::string(200, 'v') + "\"/>\n";
    std::string block;
    while (block.size() < (1 << 20)) block += extension;
    for (int task = 0; task < 10; ++task) {
      out << "<bpmn:task id=\"T" << task << "\" name=\"任务\"><bpmn:extensionElements xmlns:x=\"urn:x\">\n";
      for (int i = 0; i < 10; ++i) out << block;
      out << "</bpmn:extensionElements></bpmn:task>\n";
    }
    out << "</bpmn:process>\n</bpmn:definitions>\n";
  }
  ASSERT_GE(fs::file_size(file), 100u << 20);
  ASSERT_TRUE(reset_peak());
  const std::size_t before = resident_kilobytes();
  const BpmnReading reading = read_bpmn_file(file.string());
  const std::size_t grown = peak_kilobytes() - before;
  fs::remove_all(folder);
  ASSERT_TRUE(reading.process) << reading.error;
  EXPECT_EQ(reading.process->nodes.size(), 10u);
  RecordProperty("peak_growth_kilobytes", std::to_string(grown));
  EXPECT_LT(grown, 16u * 1024) << "kilobytes";
}

}  // namespace
}  // namespace flow::bpmn
