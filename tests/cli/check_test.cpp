// flowtool check and flowtool export to .bpmn, run as programs on drawing files written by
// the engine: the findings as lines and as JSON, the exit status for errors, warnings, files
// that cannot be opened and wrong arguments, and the BPMN file with its warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/drawing_folder.h"
#include "tests/cli/flowtool_run.h"

namespace {

using flowtool_run::flowtool;
using flowtool_run::ToolRun;

const std::string kSample = std::string(FLOW_TEST_DATA) + "/flowdata_sample.PSR";

class FlowtoolCheck : public flowtool_run::DrawingFolderTest {
 protected:
  FlowtoolCheck() : DrawingFolderTest("flowtool_check") {}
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
  EXPECT_EQ(second.substr(0, second.find('\t', second.find('\t', second.find('\t') + 1) + 1) + 1),
            "warning\tunconnected\tp_1\t");
  // Its picture file is nowhere either: the last warning.
  EXPECT_NE(run.out.find("\nwarning\tmissing-picture\tp_1\t"), std::string::npos) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
}

TEST_F(FlowtoolCheck, APictureIsLookedForBesideTheDrawingAndAMissingOneIsAWarning) {
  std::filesystem::create_directories(path("work"));
  std::ofstream(path("work/seal.png")) << "a picture";
  const std::string file = drawing("pictures.PSR", [](auto& d) {
    d.connector(2, "r_1", "p_1");
    d.connector(3, "r_1", "p_2");
    d.shape("p_1", "印章");
    d.shape("p_2", "附件");
    d.assign("p_1.filename='./work/seal.png' p_2.filename='./work/gone.png'");
  });
  // Run from another folder, as a file manager or a script elsewhere would.
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::current_path("/");
  const ToolRun run = flowtool({"check", file});
  std::filesystem::current_path(started);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("p_1"), std::string::npos) << run.out;
  const std::string expected = "warning\tmissing-picture\tp_2\t";
  EXPECT_EQ(run.out.rfind(expected, 0), 0u) << run.out;
  EXPECT_NE(run.out.find("./work/gone.png"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("附件"), std::string::npos) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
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
  EXPECT_EQ(run.err.rfind("flowtool check: 无法打开 /no/such/drawing.PSR：文件", 0), 0u) << run.err;
}

TEST_F(FlowtoolCheck, WrongArgumentsAreStatusTwoWithTheUsage) {
  const std::vector<std::vector<std::string>> wrong = {
      {"check"}, {"check", kSample, kSample}, {"check", "--format", "xml", kSample},
      {"check", "--colour", kSample}, {"check", kSample, "--format"}};
  for (const auto& args : wrong) {
    const ToolRun run = flowtool(args);
    EXPECT_EQ(run.status, 2) << args.size();
    EXPECT_NE(run.err.find("\n用法：flowtool check"), std::string::npos) << run.err;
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
  EXPECT_NE(run.err.find("警告：流向 line_2 的终点对象 r_9 不存在，没有导出"), std::string::npos)
      << run.err;
  const std::string xml = flowtool_run::readFile(out);
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<bpmn:definitions", 0), 0u);
  EXPECT_NE(xml.find("name=\"审批流程\""), std::string::npos);  // the process, after the file
  EXPECT_NE(xml.find("Flow_line_1"), std::string::npos);
  EXPECT_EQ(xml.find("Flow_line_2"), std::string::npos);

  // "-" is standard output, as for the pictures; no file of that name appears.
  const ToolRun piped = flowtool({"export", "--format", "bpmn", file, "-"});
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, xml);
  EXPECT_FALSE(std::filesystem::exists("-"));

  const ToolRun unwritable = flowtool({"export", file, (dir_ / "none" / "x.bpmn").string()});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("flowtool export: 无法写入 "), std::string::npos) << unwritable.err;
  EXPECT_NE(unwritable.err.find("：文件夹不存在"), std::string::npos) << unwritable.err;
}

TEST_F(FlowtoolCheck, ExportToBpmnMarksTheProcessExecutableOnlyWhenAsked) {
#if !FLOWTOOL_HAS_EXPORT
  GTEST_SKIP() << "flowtool was built without the Qt user interface, so it cannot export";
#endif
  const std::string file = drawing("审批流程.PSR", [](auto&) {});
  for (const bool executable : {false, true}) {
    std::vector<std::string> args = {"export", file, "-", "--format", "bpmn"};
    if (executable) args.insert(args.begin() + 1, "--executable");
    const ToolRun run = flowtool(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(executable ? "isExecutable=\"true\"" : "isExecutable=\"false\""), std::string::npos)
        << executable;
  }
  // A picture is no process: the option is a mistake there, and no picture is written.
  const std::string png = (dir_ / "审批流程.png").string();
  const ToolRun picture = flowtool({"export", "--executable", file, png});
  EXPECT_EQ(picture.status, 2);
  EXPECT_NE(picture.err.find("--executable 只用于 BPMN"), std::string::npos) << picture.err;
  EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
