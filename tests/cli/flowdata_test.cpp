// flowtool flowdata, run as a program on a drawing file: the CSV and JSON texts, and the
// errors for files that cannot be opened and for wrong arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/flowtool_run.h"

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
              "\"flow_level\": \",1,\", \"flow_prop\": 1, \"chk\": 0},\n"
              "  {\"obj_name\": \"rr_1\", \"obj_text\": \"审批\", \"obj_tag\": \"\", "
              "\"obj_preobj\": \",oval_1,\", \"obj_nextobj\": \",r_1,r_2,\", \"flow_level\": "
              "\",2,\", \"flow_prop\": 2, \"chk\": 0},\n"
              "  {\"obj_name\": \"r_1\", \"obj_text\": \"结束\", \"obj_tag\": "
              "\"第一行\\r\\n第二行\", \"obj_preobj\": \",rr_1,\", \"obj_nextobj\": null, "
              "\"flow_level\": \",3,\", \"flow_prop\": 3, \"chk\": 0},\n"
              "  {\"obj_name\": \"r_2\", \"obj_text\": \"归档\", \"obj_tag\": \"\", "
              "\"obj_preobj\": \",rr_1,\", \"obj_nextobj\": null, \"flow_level\": \",4,\", "
              "\"flow_prop\": 3, \"chk\": 0},\n"
              "  {\"obj_name\": \"text_1\", \"obj_text\": \"备注\", \"obj_tag\": \"独立\", "
              "\"obj_preobj\": null, \"obj_nextobj\": null, \"flow_level\": null, "
              "\"flow_prop\": 9, \"chk\": 0}\n"
              "]\n");
  }
}

TEST(FlowtoolFlowdata, FileThatCannotBeOpenedIsAnErrorWithStatusOne) {
  const fs::path bad = fs::temp_directory_path() / ("not_a_drawing_" + std::to_string(::getpid()) + ".PSR");
  { std::ofstream(bad) << "hello\n"; }
  struct Case {
    std::string file, mentions;
  };
  const Case cases[] = {{"/no/such/drawing.PSR", "/no/such/drawing.PSR"},
                        {bad.string(), "not a drawing file"},
                        {FLOW_TEST_DATA, "cannot open"},
                        {"d_flow_design_draw", "d_flow_design_draw"}};  // a file name, not a layout
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ToolRun run = flowtool({"flowdata", c.file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("flowtool flowdata: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
  }
  fs::remove(bad);
}

TEST(FlowtoolFlowdata, WrongArgumentsShowTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {"flowdata"},
      {"flowdata", "--format", "xml", kSample},
      {"flowdata", "--format"},
      {"flowdata", "--verbose", kSample},
      {"flowdata", kSample, kSample}};
  for (const auto& args : cases) {
    const ToolRun run = flowtool(args);
    EXPECT_EQ(run.status, 2) << args.size();
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: flowtool flowdata"), std::string::npos) << run.err;
  }
}

}  // namespace
