// 导出 and 打印 from the designer: what it asks the window system to picture. The picture
// shows the drawing as a save writes it: the selected object in its own colour, not the
// highlight, and the canvas is left as it was (a picture is no edit).
#include "canvas/object_kinds.h"
#include "tests/flowdata/flowdata_fixture.h"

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

  // Selects an object as a click does: its colour saved, then the highlight switched on.
  void select(const std::string& object, const std::string& attribute) {
    const std::string holder = attribute == "color" ? kinds::text_holder_of(object) : object;
    (attribute == "color" ? designer.is_textcolor : designer.is_linecolor) =
        canvas.Describe(holder + "." + attribute);
    designer.is_selected_object_color_attribute = attribute;
    designer.wf_select_object(object, true);
    designer.is_selected_object = object;
    ASSERT_EQ(canvas.Describe(holder + "." + attribute), "255");
  }

  // The one picture the window system was asked for.
  PictureRequest onlyRequest() {
    EXPECT_EQ(ws.pictures.size(), 1u);
    return ws.pictures.empty() ? PictureRequest{} : ws.pictures.front().request;
  }
};

TEST_F(Pictures, ASelectedBlockIsPicturedInItsCaptionsOwnColour) {
  canvas.Modify("oval_1_text.color='8388608'");
  select("oval_1", "color");
  const std::string before = canvas.Describe("oval_1_text.color resize_lt.x");
  designer.wf_set_modified(false);

  designer.cb_16_clicked();

  const PictureRequest request = onlyRequest();
  EXPECT_FALSE(ws.pictures.front().print);
  ASSERT_EQ(request.own_colors.size(), 1u);
  EXPECT_EQ(request.own_colors[0].object, "oval_1_text");
  EXPECT_FALSE(request.own_colors[0].pen);
  EXPECT_EQ(request.own_colors[0].color, 8388608);
  // The highlight stays on screen and the drawing is not marked modified.
  EXPECT_EQ(canvas.Describe("oval_1_text.color resize_lt.x"), before);
  EXPECT_FALSE(designer.ib_modified);
}

TEST_F(Pictures, ASelectedConnectorIsPicturedWithEverySegmentInItsOwnPenColour) {
  select("line_1a", "pen.color");
  designer.cb_17_clicked();
  const PictureRequest request = onlyRequest();
  EXPECT_TRUE(ws.pictures.front().print);
  EXPECT_FALSE(ws.pictures.front().preview);
  std::vector<std::string> segments;
  for (const auto& own : request.own_colors) {
    EXPECT_TRUE(own.pen) << own.object;
    EXPECT_EQ(own.color, 0) << own.object;
    segments.push_back(own.object);
  }
  EXPECT_EQ(segments, (std::vector<std::string>{"line_1", "line_1a", "line_1h", "line_1i", "line_1j"}));
}

TEST_F(Pictures, NothingIsRecolouredWithoutAShownHighlight) {
  struct Case {
    const char* what;
    std::string selected, saved;
  };
  const Case cases[] = {
      {"nothing selected", "", ""},
      {"the background clicked", "sizing_grid", "0"},
      {"a block selected when it was made, never highlighted", "r_1", ""},
      {"an object deleted meanwhile", "oval_9", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    designer.is_selected_object = c.selected;
    designer.is_textcolor = c.saved;
    ws.pictures.clear();
    designer.wf_print_preview();
    const PictureRequest request = onlyRequest();
    EXPECT_TRUE(ws.pictures.front().preview);
    EXPECT_TRUE(request.own_colors.empty());
  }
}

TEST_F(Pictures, TheOfferedNameIsTheDrawingsOwnFileWithoutItsExtension) {
  designer.cb_16_clicked();
  EXPECT_EQ(onlyRequest().suggested_name, "流程图");
  EXPECT_EQ(onlyRequest().drawing_file, "");
  ws.pictures.clear();
  designer.is_filename = "/home/analyst/flows/采购审批.PSR";
  designer.cb_16_clicked();
  EXPECT_EQ(onlyRequest().suggested_name, "采购审批");
  // The pictures of the drawing are found beside its file, in the picture as on the screen.
  EXPECT_EQ(onlyRequest().drawing_file, designer.is_filename);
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
