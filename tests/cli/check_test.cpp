// flowtool check and flowtool export to .bpmn, run as programs on drawing files written by
// the engine: the findings as lines and as JSON, the exit status for errors, warnings, files
// that cannot be opened and wrong arguments, and the BPMN file with its warnings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "tests/cli/flowtool_run.h"
#include "tests/flowdata/drawing_builder.h"

namespace {

namespace fs = std::filesystem;

using flowtool_run::flowtool;
using flowtool_run::ToolRun;

const std::string kSample = std::string(FLOW_TEST_DATA) + "/flowdata_sample.PSR";

class FlowtoolCheck : public ::testing::Test {
 protected:
  FlowtoolCheck() : dir_(fs::temp_directory_path() / ("flowtool_check_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~FlowtoolCheck() override { fs::remove_all(dir_); }

  // A drawing file of a named chain, with what `add` puts into it.
  std::string drawing(const std::string& file,
                      const std::function<void(flow::testing::DrawingBuilder&)>& add) {
    engine::Canvas canvas;
    EXPECT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
    canvas.InsertRow(0);
    flow::testing::DrawingBuilder draw(canvas);
    draw.shape("oval_1", "申请");
    draw.shape("r_1", "审批");
    draw.connector(1, "oval_1", "r_1");
    add(draw);
    EXPECT_EQ(draw.error(), "");
    const std::string path = (dir_ / file).string();
    EXPECT_EQ(canvas.SaveAs(path), "");
    return path;
  }

  fs::path dir_;
};

TEST_F(FlowtoolCheck, ACleanDrawingPrintsNothingAndSucceeds) {
  for (const std::string& file : {kSample, drawing("clean.PSR", [](auto&) {})}) {
    const ToolRun run = flowtool({"check", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(flowtool({"check", "--format", "json", file}).out, "[]\n");
  }
}

TEST_F(FlowtoolCheck, ErrorsAreListedOnePerLineAndFailTheCommand) {
  const std::string file = drawing("faulty.PSR", [](auto& d) {
    d.connector(2, "r_1", "r_9");  // no such end
    d.shape("p_1", "附件");        // joined to nothing
  });
  const ToolRun run = flowtool({"check", file});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string first = run.out.substr(0, run.out.find('\n'));
  EXPECT_EQ(first.substr(0, first.rfind('\t') + 1), "error\tmissing-object\tline_2,r_9\t");
  EXPECT_NE(first.find("r_9"), std::string::npos);  // the message names the object
  const std::string second = run.out.substr(first.size() + 1);
  EXPECT_EQ(second.substr(0, second.rfind('\t') + 1), "warning\tunconnected\tp_1\t");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
}

TEST_F(FlowtoolCheck, JsonHoldsSeverityCodeObjectsAndMessage) {
  const std::string file = drawing("self.PSR", [](auto& d) { d.connector(2, "r_1", "r_1"); });
  const ToolRun run = flowtool({"check", file, "--format=json"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out.rfind("[\n  {\"severity\": \"error\", \"code\": \"self-loop\", "
                          "\"objects\": [\"line_2\", \"r_1\"], \"message\": \"",
                          0),
            0u)
      << run.out;
  EXPECT_EQ(run.out.substr(run.out.size() - 5), "\"}\n]\n");
}

TEST_F(FlowtoolCheck, WarningsAloneSucceed) {
  const std::string file = drawing("warned.PSR", [](auto& d) { d.shape("r_2", "none"); });
  const ToolRun run = flowtool({"check", file});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("warning\tunnamed\tr_2\t"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("warning\tunconnected\tr_2\t"), std::string::npos) << run.out;
}

TEST_F(FlowtoolCheck, AFileThatCannotBeOpenedIsStatusOneWithTheReason) {
  const ToolRun run = flowtool({"check", "/no/such/drawing.PSR"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("flowtool check: cannot open '/no/such/drawing.PSR'"), std::string::npos)
      << run.err;
}

TEST_F(FlowtoolCheck, WrongArgumentsAreStatusTwoWithTheUsage) {
  const std::vector<std::vector<std::string>> wrong = {
      {"check"}, {"check", kSample, kSample}, {"check", "--format", "xml", kSample},
      {"check", "--colour", kSample}, {"check", kSample, "--format"}};
  for (const auto& args : wrong) {
    const ToolRun run = flowtool(args);
    EXPECT_EQ(run.status, 2) << args.size();
    EXPECT_NE(run.err.find("usage: flowtool check"), std::string::npos) << run.err;
  }
}

TEST_F(FlowtoolCheck, ExportToBpmnWritesTheFileAndWarnsOfConnectorsLeftOut) {
#if !FLOWTOOL_HAS_EXPORT
  GTEST_SKIP() << "flowtool was built without the Qt user interface, so it cannot export";
#endif
  const std::string file = drawing("审批流程.PSR", [](auto& d) { d.connector(2, "r_1", "r_9"); });
  const std::string out = (dir_ / "审批流程.bpmn").string();
  const ToolRun run = flowtool({"export", file, out});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("warning: connector line_2 left out: its end object 'r_9' does not exist"),
            std::string::npos)
      << run.err;
  const std::string xml = flowtool_run::readFile(out);
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<bpmn:definitions", 0), 0u);
  EXPECT_NE(xml.find("name=\"审批流程\""), std::string::npos);  // the process, after the file
  EXPECT_NE(xml.find("Flow_line_1"), std::string::npos);
  EXPECT_EQ(xml.find("Flow_line_2"), std::string::npos);

  const ToolRun unwritable = flowtool({"export", file, (dir_ / "none" / "x.bpmn").string()});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("flowtool export: cannot save"), std::string::npos) << unwritable.err;
}

}  // namespace
