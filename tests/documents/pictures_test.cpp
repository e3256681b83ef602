// 导出 and 打印 from the designer: what it asks the window system to picture. The picture
// shows the drawing as a save writes it: the selected object in its own colour (the highlight
// is the view's, never the drawing's), and the canvas is left as it was (a picture is no edit).
#include "core/object_kinds.h"
#include "tests/flowdata/flowdata_fixture.h"
#include "tests/support/saved_text.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

class Pictures : public FlowDataTest {
 protected:
  void SetUp() override {
    draw.shape("oval_1", "开始");
    draw.shape("r_1", "归档");
    draw.connector(1, "oval_1", "r_1", 1);
    ASSERT_EQ(draw.error(), "");
  }

  // Selects an object as a click does: the highlight switched on, the object selected.
  void select(const std::string& object) {
    designer.wf_select_object(object, true);
    designer.selection().set_object(object);
    ASSERT_TRUE(anythingRed());
  }

  // The one picture the window system was asked for.
  PictureRequest onlyRequest() {
    EXPECT_EQ(ws.pictures.size(), 1u);
    return ws.pictures.empty() ? PictureRequest{} : ws.pictures.front().request;
  }
};

TEST_F(Pictures, ASelectedBlockIsPicturedInItsCaptionsOwnColour) {
  canvas.Modify("oval_1_text.color='8388608'");
  select("oval_1");
  designer.wf_create_resizeborder("oval_1");
  designer.wf_set_modified(false);

  designer.cb_16_clicked();

  onlyRequest();
  EXPECT_FALSE(ws.pictures.front().print);
  ASSERT_EQ(ws.pictures.front().canvas, &canvas) << "the drawing itself is pictured";
  EXPECT_EQ(canvas.Describe("oval_1_text.color"), "8388608");
  // The highlight and the handles stay on screen and the drawing is not marked modified.
  EXPECT_EQ(shownRed(), std::vector<std::string>{"oval_1_text"});
  EXPECT_TRUE(handleFrame());
  EXPECT_FALSE(designer.modified());
}

TEST_F(Pictures, ASelectedConnectorIsPicturedWithEverySegmentInItsOwnPenColour) {
  select("line_1a");
  designer.cb_17_clicked();
  onlyRequest();
  EXPECT_TRUE(ws.pictures.front().print);
  EXPECT_FALSE(ws.pictures.front().preview);
  const std::vector<std::string> segments{"line_1", "line_1a", "line_1h", "line_1i", "line_1j"};
  EXPECT_EQ(shownRed(), segments) << "red on screen";
  for (const std::string& segment : segments)
    EXPECT_EQ(canvas.Describe(segment + ".pen.color"), "0") << segment << " in the picture";
}

TEST_F(Pictures, ThePictureIsTheDrawingAsASaveWritesItWhateverIsSelected) {
  const TestFolder folder("flow_pictures");
  const std::string before = saved_text(canvas, folder.file("before.PSR"));
  const char* const cases[] = {"", "sizing_grid", "r_1", "oval_9", "line_1"};
  for (const char* selected : cases) {
    SCOPED_TRACE(selected);
    designer.wf_select_object(selected, true);
    designer.selection().set_object(selected);
    ws.pictures.clear();
    designer.wf_print_preview();
    onlyRequest();
    EXPECT_TRUE(ws.pictures.front().preview);
    EXPECT_EQ(saved_text(canvas, folder.file("pictured.PSR")), before);
  }
}

TEST_F(Pictures, TheOfferedNameIsTheDrawingsOwnFileWithoutItsExtension) {
  designer.cb_16_clicked();
  EXPECT_EQ(onlyRequest().suggested_name, "流程图");
  EXPECT_EQ(onlyRequest().drawing_file, "");
  ws.pictures.clear();
  const TestFolder folder("flow_pictures");
  const std::string own = folder.file("采购审批.PSR");
  ws.fileAnswers.push_back({1, own, "采购审批.PSR"});
  designer.ue_save();
  ASSERT_EQ(designer.file_name(), own);
  designer.cb_16_clicked();
  EXPECT_EQ(onlyRequest().suggested_name, "采购审批");
  // The pictures of the drawing are found beside its file, in the picture as on the screen.
  EXPECT_EQ(onlyRequest().drawing_file, designer.file_name());
}

TEST_F(Pictures, ExportBpmnOpensTheExportDialogWithTheBpmnTypeChosen) {
  designer.cb_16_clicked();
  EXPECT_FALSE(onlyRequest().bpmn_chosen);
  ws.pictures.clear();
  designer.ue_export_bpmn();
  const PictureRequest request = onlyRequest();
  EXPECT_TRUE(request.bpmn_chosen);
  EXPECT_TRUE(request.write_bpmn);
  EXPECT_EQ(request.suggested_name, "流程图");
  EXPECT_TRUE(ws.fileDialogs.empty());
}

TEST_F(Pictures, ABpmnFileThatCannotBeWrittenIsExplainedInChinese) {
  designer.wf_export_bpmn_to("/no/such/folder/流程.bpmn");
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages.front().text.rfind("导出 BPMN 失败：文件夹不存在\n（", 0), 0u)
      << ws.messages.front().text;
}

}  // namespace
}  // namespace flow::testing
