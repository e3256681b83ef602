// flowtool flowdata, run as a program on a drawing file: the CSV and JSON texts, and the
// errors for files that cannot be opened and for wrong arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/drawing_folder.h"
#include "tests/cli/flowtool_run.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

using flowtool_run::flowtool;
using flowtool_run::ToolRun;

const std::string kSample = std::string(FLOW_TEST_DATA) + "/flowdata_sample.PSR";

TEST(FlowtoolFlowdata, PrintsTheTableAsCsv) {
  const ToolRun run = flowtool({"flowdata", kSample});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "obj_name,obj_text,obj_tag,obj_preobj,obj_nextobj,flow_level,flow_prop,chk\r\n"
            "oval_1,开始,\"起点, \"\"说明\"\"\",,\",rr_1,\",\",1,\",1,0\r\n"
            "rr_1,审批,,\",oval_1,\",\",r_1,r_2,\",\",2,\",2,0\r\n"
            "r_1,结束,\"第一行\r\n第二行\",\",rr_1,\",,\",3,\",3,0\r\n"
            "r_2,归档,,\",rr_1,\",,\",4,\",3,0\r\n"
            "text_1,备注,独立,,,,9,0\r\n");
}

TEST(FlowtoolFlowdata, PrintsTheSameRowsAsJson) {
  for (const auto& args : {std::vector<std::string>{"flowdata", "--format", "json", kSample},
                           std::vector<std::string>{"flowdata", kSample, "--format=json"}}) {
    const ToolRun run = flowtool(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "[\n"
              "  {\"obj_name\": \"oval_1\", \"obj_text\": \"开始\", \"obj_tag\": \"起点, "
              "\\\"说明\\\"\", \"obj_preobj\": null, \"obj_nextobj\": \",rr_1,\", "
              "\"flow_level\": \",1,\", \"flow_prop\": 1, \"chk\": 0, \"obj_lane\": null},\n"
              "  {\"obj_name\": \"rr_1\", \"obj_text\": \"审批\", \"obj_tag\": \"\", "
              "\"obj_preobj\": \",oval_1,\", \"obj_nextobj\": \",r_1,r_2,\", \"flow_level\": "
              "\",2,\", \"flow_prop\": 2, \"chk\": 0, \"obj_lane\": null},\n"
              "  {\"obj_name\": \"r_1\", \"obj_text\": \"结束\", \"obj_tag\": "
              "\"第一行\\r\\n第二行\", \"obj_preobj\": \",rr_1,\", \"obj_nextobj\": null, "
              "\"flow_level\": \",3,\", \"flow_prop\": 3, \"chk\": 0, \"obj_lane\": null},\n"
              "  {\"obj_name\": \"r_2\", \"obj_text\": \"归档\", \"obj_tag\": \"\", "
              "\"obj_preobj\": \",rr_1,\", \"obj_nextobj\": null, \"flow_level\": \",4,\", "
              "\"flow_prop\": 3, \"chk\": 0, \"obj_lane\": null},\n"
              "  {\"obj_name\": \"text_1\", \"obj_text\": \"备注\", \"obj_tag\": \"独立\", "
              "\"obj_preobj\": null, \"obj_nextobj\": null, \"flow_level\": null, "
              "\"flow_prop\": 9, \"chk\": 0, \"obj_lane\": null}\n"
              "]\n");
  }
}

TEST(FlowtoolFlowdata, FileThatCannotBeOpenedIsAnErrorWithStatusOne) {
  const flow::testing::TestFolder folder("flowtool_flowdata");
  const fs::path bad = folder / "not_a_drawing.PSR";
  { std::ofstream(bad) << "hello\n"; }
  struct Case {
    std::string file, mentions;
  };
  const Case cases[] = {{"/no/such/drawing.PSR", "/no/such/drawing.PSR"},
                        {bad.string(), "不是流程图文件"},
                        {FLOW_TEST_DATA, "这是一个文件夹"},
                        {"d_flow_design_draw", "d_flow_design_draw"}};  // a file name, not a layout
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ToolRun run = flowtool({"flowdata", c.file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("flowtool flowdata: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
  }
}

TEST(FlowtoolFlowdata, WrongArgumentsShowTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {"flowdata"},
      {"flowdata", "--format", "xml", kSample},
      {"flowdata", "--format"},
      {"flowdata", "--verbose", kSample},
      {"flowdata", kSample, kSample},
      {"flowdata", "--max-levels", "0", kSample},
      {"flowdata", "--max-levels=-3", kSample},
      {"flowdata", "--max-levels", "many", kSample},
      {"flowdata", "--max-levels=99999999999999999999", kSample},
      {"flowdata", kSample, "--max-levels"}};
  for (const auto& args : cases) {
    const ToolRun run = flowtool(args);
    EXPECT_EQ(run.status, 2) << args.size();
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("\n用法：flowtool flowdata"), std::string::npos) << run.err;
  }
}

// A drawing file of blocks r_1 .. r_n, each joined to the next two, written by hand as the
// format allows: the number of paths, and with it the level entries, grows like Fibonacci(n).
fs::path writeLadder(const flow::testing::TestFolder& folder, int n) {
  const fs::path file = folder / "ladder.PSR";
  std::ofstream out(file);
  out << "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";
  for (int i = 1; i <= n; ++i)
    out << "create rectangle(name=r_" << i << " x=" << 600 * i << " width=500 height=300)\n";
  int line = 0;
  for (int i = 1; i <= n; ++i)
    for (int j : {i + 1, i + 2})
      if (j <= n)
        out << "create line(name=line_" << ++line << " tag='r_" << i << "|r_" << j << "@0')\n";
  out << "row\n";
  return file;
}

TEST(FlowtoolFlowdata, TooManyLevelsIsAnErrorWithoutATable) {
  const flow::testing::TestFolder folder("flowtool_ladder");
  const fs::path ladder = writeLadder(folder, 40);
  const ToolRun run = flowtool({"flowdata", ladder.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "flowtool flowdata: 流程分支过多：层级数超过 1000000，已停止解析\n");

  // The commands built on the flow data do not go on with a partial table either. A flowtool
  // built without the window's libraries has no export command at all, BPMN included.
  const fs::path bpmn = ladder.string() + ".bpmn";
  std::vector<std::vector<std::string>> builtOnTheFlowData{{"check", ladder.string()}};
  if (FLOWTOOL_HAS_EXPORT) builtOnTheFlowData.push_back({"export", ladder.string(), bpmn.string()});
  for (const auto& args : builtOnTheFlowData) {
    const ToolRun other = flowtool(args);
    EXPECT_EQ(other.status, 1) << args[0];
    EXPECT_EQ(other.out, "") << args[0];
    EXPECT_NE(other.err.find("flowtool " + args[0] + ": 流程分支过多"), std::string::npos)
        << other.err;
  }
  EXPECT_FALSE(fs::exists(bpmn));
}

TEST(FlowtoolFlowdata, MaxLevelsSetsTheCap) {
  // The sample writes four level entries.
  const ToolRun within = flowtool({"flowdata", "--max-levels", "4", kSample});
  EXPECT_EQ(within.status, 0) << within.err;
  EXPECT_EQ(within.out, flowtool({"flowdata", kSample}).out);
  const ToolRun over = flowtool({"flowdata", "--max-levels=3", "--format", "json", kSample});
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.out, "");
  EXPECT_NE(over.err.find("层级数超过 3，"), std::string::npos) << over.err;
}

TEST(FlowtoolFlowdata, CheckAndTheBpmnExportTakeTheCapOfTheFlowDataTheyAreBuiltOn) {
  std::vector<std::vector<std::string>> commands = {{"check", "--format", "json"}};
  if (FLOWTOOL_HAS_EXPORT) commands.push_back({"export", "--format", "bpmn"});
  for (std::vector<std::string> command : commands) {
    std::vector<std::string> within = command, over = command;
    within.insert(within.end(), {"--max-levels", "4", kSample});
    over.insert(over.end(), {"--max-levels=3", kSample});
    command.push_back(kSample);
    if (command[0] == "export") {
      for (auto* args : {&within, &over, &command}) args->push_back("-");
    }
    const ToolRun plain = flowtool(command);
    const ToolRun run = flowtool(within);
    EXPECT_EQ(run.status, plain.status) << command[0] << run.err;
    EXPECT_EQ(run.out, plain.out) << command[0];
    EXPECT_NE(plain.out, "") << command[0];
    const ToolRun stopped = flowtool(over);
    EXPECT_EQ(stopped.status, 1) << command[0];
    EXPECT_EQ(stopped.out, "") << command[0];
    EXPECT_NE(stopped.err.find("层级数超过 3，"), std::string::npos) << stopped.err;
  }
}

class FlowtoolFlows : public flowtool_run::DrawingFolderTest {
 protected:
  FlowtoolFlows() : DrawingFolderTest("flowtool_flows") {}

  // 申请 → 审批 (connector 1, no condition) → a decision 通过？ whose two connectors carry
  // conditions, one with a comma and quotes in it.
  std::string decision_drawing() {
    return drawing("decision.PSR", [](flow::testing::DrawingBuilder& draw) {
      draw.assign("create diamond(band=detail name=dec_1 x=2400 y=100 width=500 height=300)");
      draw.assign("create text(band=detail name=dec_1_text x=2525 y=160 width=250 height=180 "
                  "text='通过？')");
      draw.shape("r_2", "归档");
      draw.shape("r_3", "退回");
      draw.connector(2, "r_1", "dec_1");
      draw.connector(3, "dec_1", "r_2");
      draw.connector(4, "dec_1", "r_3");
      draw.assign("line_3.label='同意'");
      draw.assign("line_4.label='不同意, \"退回\"'");
    });
  }
};

TEST_F(FlowtoolFlows, FlowsArePrintedOnePerConnectorWithTheirConditions) {
  const std::string file = decision_drawing();
  const ToolRun csv = flowtool({"flowdata", "--flows", file});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "connector,from,to,label\r\n"
            "line_1,oval_1,r_1,\r\n"
            "line_2,r_1,dec_1,\r\n"
            "line_3,dec_1,r_2,同意\r\n"
            "line_4,dec_1,r_3,\"不同意, \"\"退回\"\"\"\r\n");

  // With JSON, the blocks' table (as without --flows) and the flows as one object.
  const ToolRun blocks = flowtool({"flowdata", "--format", "json", file});
  ASSERT_EQ(blocks.status, 0) << blocks.err;
  const ToolRun json = flowtool({"flowdata", "--format", "json", "--flows", file});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\n  \"blocks\": [\n", 0), 0u) << json.out;
  EXPECT_NE(json.out.find("\"obj_name\": \"dec_1\", \"obj_text\": \"通过？\""), std::string::npos)
      << "the decision is a block of the table";
  EXPECT_NE(json.out.find("\"flows\": [\n    {\"connector\": \"line_1\", \"from\": \"oval_1\", "
                          "\"to\": \"r_1\", \"label\": \"\"}"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("{\"connector\": \"line_4\", \"from\": \"dec_1\", \"to\": \"r_3\", "
                          "\"label\": \"不同意, \\\"退回\\\"\"}\n  ]\n}\n"),
            std::string::npos)
      << json.out;
  // The blocks' rows are the same rows as without --flows.
  const std::size_t rows_end = blocks.out.rfind(']');
  ASSERT_NE(rows_end, std::string::npos);
  std::string indented;
  for (char c : blocks.out.substr(1, rows_end - 1)) {
    indented += c;
    if (c == '\n') indented += "  ";
  }
  EXPECT_NE(json.out.find(indented), std::string::npos) << json.out;
}

TEST_F(FlowtoolFlows, ADrawingWithoutConnectorsHasAnEmptyFlowsTable) {
  const std::string file = drawing("lone.PSR", [](flow::testing::DrawingBuilder& draw) {
    draw.assign("destroy line_1 destroy line_1h destroy line_1i destroy line_1j");
  });
  const ToolRun csv = flowtool({"flowdata", file, "--flows"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out, "connector,from,to,label\r\n");
}

}  // namespace
