// The flow data, the flow check and the BPMN export are made by one set of rules from either
// source of a drawing: the window's model of the opened canvas, and the file read in one pass
// for its flow alone (what flowtool reads). Both must give the same table, findings and BPMN
// for any drawing file, the odd and hostile ones too.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/flow_model.h"
#include "core/lean_source.h"
#include "core/opened_drawing.h"
#include "engine/canvas.h"
#include "flowdata/bpmn_export.h"
#include "flowdata/extraction.h"
#include "flowdata/flow_check.h"
#include "tests/support/test_folder.h"

namespace flow {
namespace {

std::string shape(const std::string& type, const std::string& name, int x, int y,
                  const std::string& caption) {
  return "create " + type + "(name=" + name + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
         " width=500 height=300)\ncreate text(name=" + name + "_text x=" + std::to_string(x + 50) +
         " y=" + std::to_string(y + 50) + " width=400 height=200 text='" + caption +
         "' tag='说明 " + name + "')\n";
}

// The four segments of connector `n` with the tag `tag`.
std::string connector(int n, const std::string& tag, int x = 500, int y = 150) {
  std::string out;
  for (const char* suffix : {"", "h", "i", "j"}) {
    out += "create line(name=line_" + std::to_string(n) + suffix + " x1=" + std::to_string(x) +
           " y1=" + std::to_string(y) + " x2=" + std::to_string(x + 180) + " y2=" +
           std::to_string(y + 10) + " tag='" + tag + "')\n";
  }
  return out;
}

const std::string kHead = "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";

struct SourceCase {
  const char* name;
  std::string text;
};

std::vector<SourceCase> source_cases() {
  const std::string three = shape("ellipse", "oval_1", 0, 0, "申请") +
                            shape("rectangle", "r_2", 800, 0, "审批") +
                            shape("roundrectangle", "rr_3", 1600, 0, "归档");
  return {
      {"AChainWithALoopANoteAndAPicture",
       kHead + three + shape("bitmap", "p_4", 0, 900, "印章") +
           "create text(name=text_1 x=800 y=900 width=300 height=100 text='备注~r第二行' tag='注')\n" +
           connector(1, "oval_1|r_2@0") + connector(2, "r_2|rr_3@1") + connector(3, "rr_3|r_2@2") +
           connector(4, "text_1|r_2@0") + "row\n"},
      {"MissingEnds",
       kHead + three + connector(1, "oval_1|oval_9@0") + connector(2, "|r_2@0") +
           connector(3, "rr_3|@0") + connector(4, "oval_9|oval_8@0") + "row\n"},
      {"BadTags",
       kHead + three + connector(1, "nonsense") + connector(2, "oval_1|r_2") +
           connector(3, "oval_1 r_2|rr_3@0") + connector(4, "oval_1.x r_2|rr_3@0") +
           connector(5, "canvas.objects|rr_3@0") + connector(6, "r_2|oval_1.width@0") + "row\n"},
      {"CaptionsWithoutBlocks",
       kHead + three + "create text(name=oval_5_text text='孤' tag='无块')\n" +
           "create rectangle(name=oval_6_text x=9 y=9 width=9 height=9 text='矩' tag='形')\n" +
           "create ellipse(name=oval_6 x=3000 y=0 width=500 height=300)\n" +
           connector(1, "oval_5|r_2@0") + connector(2, "oval_6|rr_3@0") + "row\n"},
      {"FurnitureOfOlderFiles",
       kHead + three + "create line(name=grid_line1 x1=0 y1=0 x2=9000 y2=0)\n" +
           "create line(name=grid_line2 x1=0 y1=50 x2=9000 y2=50 tag='oval_1|rr_3@0')\n" +
           "create text(name=resize_lt x=0 y=0 width=12 height=12 tag='r_2|oval_1@0')\n" +
           connector(1, "oval_1|resize_lt@0") + "row\n"},
      {"EditedByHand",
       kHead + three + connector(1, "oval_1|r_2@0") + connector(2, "r_2|rr_3@0") +
           "oval_1.x=2400 oval_1.y=900 r_2_text.text='改过' rr_3_text.tag='新说明'\n"
           "line_2.tag='rr_3|oval_1@0' line_2h.tag='rr_3|oval_1@0'\n"
           "destroy rr_3_text\ndestroy line_1\n" +
           shape("ellipse", "oval_7", 800, 0, "审批") + "row\n"},
      {"NoLayoutAndNoRows", "FLOWDESIGN PSR 1\nlayout\n" + three + connector(1, "oval_1|r_2@0")},
  };
}

std::string table_text(const engine::RowSet& rows) {
  std::string out;
  for (long row = 1; row <= rows.RowCount(); ++row) {
    for (const engine::Column& column : rows.Columns())
      out += rows.GetItemString(row, column.name).value_or("<null>") + "|";
    out += "\n";
  }
  return out;
}

std::string findings_text(const std::vector<FlowFinding>& findings) {
  std::string out;
  for (const FlowFinding& f : findings) {
    out += std::string(severity_word(f.severity)) + " " + f.code + " ";
    for (const std::string& object : f.objects) out += object + ",";
    out += " " + f.message + "\n";
  }
  return out;
}

// The table, the findings and the BPMN of a drawing, as one text to compare.
std::string flow_of(const DrawingSource& drawing) {
  std::unique_ptr<engine::RowSet> rows;
  EXPECT_EQ(flow_data_store(drawing, rows, kDefaultMaxFlowLevels), FlowDataResult::Complete);
  if (!rows) return "no table";
  const BpmnDocument bpmn = bpmn_document(read_flow_drawing(drawing, *rows), "流程");
  std::string left_out;
  for (const LeftOutConnector& left : bpmn.left_out) left_out += left.connector + ":" + left.missing + " ";
  return table_text(*rows) + "--\n" + findings_text(check_flow(drawing, *rows)) + "--\n" +
         left_out + "\n" + bpmn.xml;
}

TEST(DrawingSources, TheModelAndTheLeanReadingGiveTheSameFlowDataFindingsAndBpmn) {
  testing::TestFolder folder;
  for (const SourceCase& c : source_cases()) {
    const std::string path = folder.file(std::string(c.name) + ".psr");
    std::ofstream(path, std::ios::binary) << c.text;

    engine::Canvas canvas;
    ASSERT_EQ(canvas.SetDataObject(path), "") << c.name;
    prepare_opened_drawing(canvas);
    const FlowModel model(canvas);

    std::unique_ptr<LeanSource> lean;
    ASSERT_EQ(read_lean_drawing_file(path, lean, nullptr), "") << c.name;
    ASSERT_TRUE(lean);

    const std::string expected = flow_of(model);
    EXPECT_NE(expected.find("<bpmn:process"), std::string::npos) << c.name;
    EXPECT_EQ(flow_of(*lean), expected) << c.name;
  }
}

TEST(DrawingSources, AFileTheModelCannotOpenTheLeanReadingRefusesAlike) {
  testing::TestFolder folder;
  const std::string path = folder.file("broken.psr");
  std::ofstream(path, std::ios::binary) << kHead << "create ellipse(name=a)\ncreate text(name=a)\n";
  engine::Canvas canvas;
  const std::string error = canvas.SetDataObject(path);
  ASSERT_NE(error, "");
  std::unique_ptr<LeanSource> lean;
  engine::FileProblem problem;
  EXPECT_EQ(read_lean_drawing_file(path, lean, &problem), error);
  EXPECT_EQ(problem.kind, canvas.LastFileProblem().kind);
  EXPECT_EQ(problem.line, canvas.LastFileProblem().line);
  EXPECT_FALSE(lean);
}

}  // namespace
}  // namespace flow
