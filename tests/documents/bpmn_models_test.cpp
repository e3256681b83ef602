// BPMN models opened in the designer: drawn as a new drawing that has no file of its own
// (the title names the model; saving asks for a drawing file), told what the drawing does not
// show in one message, starting a fresh history; and a file that cannot be read as a model,
// however it is made, leaves the drawing, its title and its history as they were, with the
// reason in Chinese.
#include <filesystem>
#include <fstream>

#include "engine/canvas.h"
#include "tests/flowdata/flowdata_fixture.h"
#include "tests/import/drawing_description.h"
#include "tests/support/saved_text.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

namespace fs = std::filesystem;

const std::string kModelStart =
    "<bpmn:definitions xmlns:bpmn=\"http://www.omg.org/spec/BPMN/20100524/MODEL\">"
    "<bpmn:collaboration id=\"C\"><bpmn:participant id=\"One\" name=\"客户\" processRef=\"P\"/>"
    "<bpmn:participant id=\"Two\" name=\"供应商\"/></bpmn:collaboration><bpmn:process id=\"P\">";
const std::string kModelEnd = "</bpmn:process></bpmn:definitions>";
// 开始 → 申请 → 审批 → 结束, with a second pool the drawing does not show.
const std::string kModel = kModelStart +
    "<bpmn:startEvent id=\"S\"/><bpmn:task id=\"A\" name=\"申请\"/><bpmn:userTask id=\"B\" name=\"审批\"/>"
    "<bpmn:endEvent id=\"E\"/><bpmn:sequenceFlow id=\"F1\" sourceRef=\"S\" targetRef=\"A\"/>"
    "<bpmn:sequenceFlow id=\"F2\" sourceRef=\"A\" targetRef=\"B\"/>"
    "<bpmn:sequenceFlow id=\"F3\" sourceRef=\"B\" targetRef=\"E\"/>" + kModelEnd;
const DrawingDescription kDrawn{{"新建任务 开始", "新建任务 申请", "转填任务 审批", "新建任务 结束"},
                                {"开始 → 申请", "申请 → 审批", "审批 → 结束"}};

class BpmnModels : public FlowDataTest {
 protected:
  std::string file(const std::string& name, const std::string& text) {
    std::ofstream(folder.file(name), std::ios::binary) << text;
    return folder.file(name);
  }
  static FileDialogResult chosen(const std::string& path) {
    return {1, path, fs::path(path).filename().string()};
  }
  TestFolder folder{"flow_bpmn_models"};
};

TEST_F(BpmnModels, AModelOpensAsADrawingWithoutAFileOfItsOwn) {
  const std::string model = file("订单.bpmn", kModel);
  designer.counters().of(NodeKind::Ellipse) = 7;  // blocks drawn before, since given up
  designer.ue_open_file(model);

  EXPECT_EQ(describe_drawing(canvas), kDrawn);
  EXPECT_EQ(canvas.Describe("oval_1_text.text"), "开始");  // numbered as a file of its own
  EXPECT_EQ(designer.file_name(), "");
  EXPECT_EQ(designer.title_file(), model);
  EXPECT_EQ(designer.offered_file(), folder.file("订单.PSR"));
  EXPECT_FALSE(designer.modified());
  EXPECT_FALSE(canvas.CanUndo());  // its history starts here
  // What the drawing does not show, in one message.
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].icon, Icon::Information);
  EXPECT_NE(ws.messages[0].text.find("订单.bpmn"), std::string::npos) << ws.messages[0].text;
  EXPECT_NE(ws.messages[0].text.find("没有打开：“供应商”"), std::string::npos) << ws.messages[0].text;

  // New blocks are numbered after the drawn ones; the edit is the first step of the history.
  designer.wf_create_oval_block(3000, 3000, 530, 270, "2");
  EXPECT_NE(canvas.Find("oval_4"), nullptr);
  EXPECT_TRUE(designer.modified());
  designer.ue_undo();
  EXPECT_EQ(describe_drawing(canvas), kDrawn);
  EXPECT_FALSE(designer.modified());
}

TEST_F(BpmnModels, SavingAsksForADrawingFileWhichThenIsTheDrawingsOwn) {
  const std::string model = file("订单.bpmn", kModel);
  designer.ue_open_file(model);
  const std::string drawing = folder.file("订单.PSR");
  ws.fileAnswers.push_back(chosen(drawing));
  designer.ue_save_current();  // Ctrl+S: no file of its own yet, so it asks

  ASSERT_EQ(ws.fileDialogs.size(), 1u);
  EXPECT_TRUE(ws.fileDialogs[0].save);
  EXPECT_EQ(ws.fileDialogs[0].extension, "PSR");
  EXPECT_EQ(designer.file_name(), drawing);
  EXPECT_EQ(designer.title_file(), drawing);
  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(drawing), "");
  EXPECT_EQ(describe_drawing(reopened), kDrawn);
  std::ifstream in(model, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kModel);  // the model is left alone
}

TEST_F(BpmnModels, OpenOffersModelsAndAnXmlModelOpensAsOne) {
  const std::string model = file("engine.xml", kModel);
  ws.fileAnswers.push_back(chosen(model));
  designer.ue_load();
  ASSERT_EQ(ws.fileDialogs.size(), 1u);
  EXPECT_NE(ws.fileDialogs[0].filter.find("*.bpmn;*.xml"), std::string::npos);
  EXPECT_EQ(describe_drawing(canvas), kDrawn);
  EXPECT_EQ(designer.title_file(), model);
}

TEST_F(BpmnModels, AModelIsOpenedOnlyAfterTheQuestionOfOpen) {
  const std::string model = file("订单.bpmn", kModel);
  draw.shape("r_1", "自己的");
  designer.wf_set_modified(true);
  ws.messageAnswers.push_back(3);  // 取消
  designer.ue_open_file(model);
  ASSERT_FALSE(ws.messages.empty());
  EXPECT_EQ(ws.messages[0].text, "当前流程已有修改, 是否需要保存? ");
  EXPECT_NE(canvas.Find("r_1"), nullptr);
  EXPECT_EQ(designer.title_file(), "");
}

TEST_F(BpmnModels, AFileThatIsNoReadableModelChangesNothingAndSaysWhyInChinese) {
  draw.shape("r_1", "自己的");
  const std::string own = folder.file("自己的.PSR");
  ws.fileAnswers.push_back(chosen(own));
  designer.ue_save();
  const std::string before = saved_text(canvas, folder.file("之前.PSR"));
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
      "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]><lolz>&lol2;</lolz>";
  fs::create_directories(folder.file("文件夹.bpmn"));
  const struct {
    const char* label;
    std::string path;
    const char* said;
  } files[] = {
      {"malformed", file("坏.bpmn", kModelStart + "\n<bpmn:task id=\"A\">\n" + kModelEnd), "第 3 行第 1 列"},
      {"cut off", file("半.bpmn", kModel.substr(0, kModel.size() / 2)), "不完整"},
      {"entities defined", file("实体.bpmn", laughs), "第 1 行第 22 列"},
      {"an external entity", file("外部.xml.bpmn",
                                  "<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><d>&e;</d>"),
       "第 1 行第 1 列"},
      {"another kind of XML", file("网页.bpmn", "<html><body/></html>"), "不是 BPMN"},
      {"no process", file("空.bpmn", "<definitions xmlns=\"http://www.omg.org/spec/BPMN/20100524/MODEL\"/>"),
       "没有流程"},
      {"UTF-16", file("宽.bpmn", std::string("\xFF\xFE<\0d\0/\0>\0", 10)), "UTF-16"},
      {"missing", folder.file("没有.bpmn"), "不存在"},
      {"a folder", folder.file("文件夹.bpmn"), "文件夹"},
  };
  for (const auto& f : files) {
    ws.messages.clear();
    designer.ue_open_file(f.path);
    ASSERT_EQ(ws.messages.size(), 1u) << f.label;
    EXPECT_EQ(ws.messages[0].icon, Icon::Exclamation) << f.label;
    EXPECT_EQ(ws.messages[0].text.rfind("打开文件失败：", 0), 0u) << f.label << ": " << ws.messages[0].text;
    EXPECT_NE(ws.messages[0].text.find(f.said), std::string::npos) << f.label << ": " << ws.messages[0].text;
    EXPECT_EQ(saved_text(canvas, folder.file("之后.PSR")), before) << f.label;
    EXPECT_EQ(designer.file_name(), own) << f.label;
    EXPECT_EQ(designer.title_file(), own) << f.label;
    EXPECT_FALSE(designer.modified()) << f.label;
  }
}

}  // namespace
}  // namespace flow::testing
