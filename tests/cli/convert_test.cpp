// flowtool on BPMN models: convert writes the drawing a model opens as, whole or not at all,
// and every command that reads a drawing file reads a model (a .bpmn file, or a .xml file
// whose root is BPMN's) as that same drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/cli/drawing_folder.h"
#include "tests/cli/flowtool_run.h"

namespace {

namespace fs = std::filesystem;

using flowtool_run::flowtool;
using flowtool_run::readFile;
using flowtool_run::ToolRun;

// 申请 → 审批 (a user task) → 结束, a note on 审批, and a pool of a supplier beside it.
constexpr const char* kModel = R"(<?xml version="1.0" encoding="UTF-8"?>
<bpmn:definitions xmlns:bpmn="http://www.omg.org/spec/BPMN/20100524/MODEL"
    xmlns:bpmndi="http://www.omg.org/spec/BPMN/20100524/DI"
    xmlns:dc="http://www.omg.org/spec/DD/20100524/DC" xmlns:di="http://www.omg.org/spec/DD/20100524/DI">
  <bpmn:collaboration id="C">
    <bpmn:participant id="Customer" name="客户" processRef="P"/>
    <bpmn:participant id="Supplier" name="供应商"/>
  </bpmn:collaboration>
  <bpmn:process id="P">
    <bpmn:startEvent id="S"/>
    <bpmn:task id="A" name="申请"/>
    <bpmn:userTask id="B" name="审批"><bpmn:documentation>三日内</bpmn:documentation></bpmn:userTask>
    <bpmn:endEvent id="E"/>
    <bpmn:sequenceFlow id="F1" sourceRef="S" targetRef="A"/>
    <bpmn:sequenceFlow id="F2" sourceRef="A" targetRef="B"/>
    <bpmn:sequenceFlow id="F3" sourceRef="B" targetRef="E"/>
    <bpmn:textAnnotation id="N"><bpmn:text>加急</bpmn:text></bpmn:textAnnotation>
    <bpmn:association id="L" sourceRef="B" targetRef="N"/>
  </bpmn:process>
  <bpmndi:BPMNDiagram id="D"><bpmndi:BPMNPlane id="DP" bpmnElement="C">
    <bpmndi:BPMNShape id="S_di" bpmnElement="S"><dc:Bounds x="100" y="100" width="36" height="36"/></bpmndi:BPMNShape>
    <bpmndi:BPMNShape id="A_di" bpmnElement="A"><dc:Bounds x="200" y="78" width="100" height="80"/></bpmndi:BPMNShape>
    <bpmndi:BPMNShape id="B_di" bpmnElement="B"><dc:Bounds x="360" y="78" width="100" height="80"/></bpmndi:BPMNShape>
    <bpmndi:BPMNShape id="E_di" bpmnElement="E"><dc:Bounds x="520" y="100" width="36" height="36"/></bpmndi:BPMNShape>
    <bpmndi:BPMNShape id="N_di" bpmnElement="N"><dc:Bounds x="360" y="220" width="100" height="30"/></bpmndi:BPMNShape>
  </bpmndi:BPMNPlane></bpmndi:BPMNDiagram>
</bpmn:definitions>
)";

class FlowtoolOnModels : public flowtool_run::DrawingFolderTest {
 protected:
  FlowtoolOnModels() : DrawingFolderTest("flowtool_models_") {}
  std::string file(const std::string& name, const std::string& text) {
    std::ofstream(path(name), std::ios::binary) << text;
    return path(name);
  }
};

TEST_F(FlowtoolOnModels, ConvertWritesTheDrawingThatEveryCommandReadsFromTheModel) {
  const std::string model = file("订单.bpmn", kModel);
  const std::string drawing = path("订单.PSR");
  const ToolRun converted = flowtool({"convert", model, drawing});
  ASSERT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(converted.out, "");
  // The pool not opened is told, once, on standard error.
  EXPECT_EQ(converted.err, "flowtool convert: 文件有 2 个池，只打开了第一个“客户”；没有打开：“供应商”\n");

  const ToolRun from_model = flowtool({"flowdata", model});
  const ToolRun from_drawing = flowtool({"flowdata", drawing});
  ASSERT_EQ(from_model.status, 0) << from_model.err;
  EXPECT_EQ(from_model.out, from_drawing.out);
  EXPECT_EQ(from_drawing.out,
            "obj_name,obj_text,obj_tag,obj_preobj,obj_nextobj,flow_level,flow_prop,chk\r\n"
            "oval_1,开始,,,\",oval_2,\",\",1,\",1,0\r\n"
            "oval_2,申请,,\",oval_1,\",\",r_1,\",\",2,\",2,0\r\n"
            "r_1,审批,三日内,\",oval_2,\",\",oval_3,text_1,\",\",3,\",2,0\r\n"
            "oval_3,结束,,\",r_1,\",,\",4,\",3,0\r\n"
            "text_1,加急,,\",r_1,\",,\",5,\",3,0\r\n");

  // The same file under a .xml name is the same model; the flow check reads it too.
  const std::string xml = file("订单.xml", kModel);
  EXPECT_EQ(flowtool({"flowdata", xml}).out, from_model.out);
  const ToolRun check = flowtool({"check", xml});
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out, flowtool({"check", drawing}).out);
}

TEST_F(FlowtoolOnModels, AnXmlFileThatIsNoModelIsReadAsADrawingFile) {
  const std::string other = file("配置.xml", "<?xml version=\"1.0\"?><settings/>");
  const ToolRun run = flowtool({"flowdata", other});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("不是流程图文件"), std::string::npos) << run.err;
}

TEST_F(FlowtoolOnModels, AModelThatCannotBeOpenedLeavesTheDrawingFileAsItWas) {
  const std::string drawing = DrawingFolderTest::drawing("已有.PSR", [](auto&) {});
  const std::string before = readFile(drawing);
  const struct {
    const char* label;
    std::string text;
    const char* said;
  } models[] = {
      {"malformed", "<definitions xmlns=\"http://www.omg.org/spec/BPMN/20100524/MODEL\">\n<process id=\"P\">\n"
                    "<task id=\"A\">\n</process>", "第 4 行第 1 列"},
      {"an external entity", "<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><d>&e;</d>", "第 1 行第 1 列"},
      {"cut off", std::string(kModel).substr(0, 500), "不完整"},
      {"no model", "<?xml version=\"1.0\"?><html/>", "不是 BPMN"},
  };
  for (const auto& m : models) {
    const ToolRun run = flowtool({"convert", file("坏.bpmn", m.text), drawing});
    EXPECT_EQ(run.status, 1) << m.label;
    EXPECT_NE(run.err.find(m.said), std::string::npos) << m.label << ": " << run.err;
    EXPECT_EQ(readFile(drawing), before) << m.label;
  }
  // Nor is a file written that did not exist.
  EXPECT_EQ(flowtool({"convert", path("坏.bpmn"), path("新.PSR")}).status, 1);
  EXPECT_FALSE(fs::exists(path("新.PSR")));
}

TEST_F(FlowtoolOnModels, ADrawingFileThatMayNotBeWrittenIsRefusedAndKept) {
  const std::string model = file("订单.bpmn", kModel);
  const std::string drawing = DrawingFolderTest::drawing("只读.PSR", [](auto&) {});
  const std::string before = readFile(drawing);
  fs::permissions(drawing, fs::perms::owner_read);
  const ToolRun run = flowtool({"convert", model, drawing});
  fs::permissions(drawing, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("只读"), std::string::npos) << run.err;
  EXPECT_EQ(readFile(drawing), before);
}

TEST_F(FlowtoolOnModels, ConvertWantsAModelAndADrawingFileName) {
  const std::string model = file("订单.bpmn", kModel);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"convert"},
                                               {"convert", model},
                                               {"convert", model, path("订单.png")},
                                               {"convert", model, path("a.PSR"), path("b.PSR")},
                                               {"convert", "--quiet", model, path("a.PSR")}}) {
    const ToolRun run = flowtool(args);
    EXPECT_EQ(run.status, 2) << args.size();
    EXPECT_NE(run.err.find("用法：flowtool convert IN.bpmn OUT.PSR"), std::string::npos) << run.err;
  }
  // After --, a name may begin with a dash; any case of .psr will do.
  file("-订单.bpmn", kModel);
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  EXPECT_EQ(flowtool({"convert", "--", "-订单.bpmn", "小写.psr"}).status, 0);
  fs::current_path(before);
  EXPECT_TRUE(fs::exists(path("小写.psr")));
}

}  // namespace
