// Lanes of a BPMN model opened as lanes of the drawing: a drawing with lanes exported and
// opened again has the same lanes with the same blocks in them; a model without a diagram gets
// its lanes stacked, each block laid out in its own.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "bpmn/bpmn_reader.h"
#include "core/lanes.h"
#include "engine/canvas.h"
#include "flowdata/bpmn_export.h"
#include "flowdata/extraction.h"
#include "flowdata/flow_drawing.h"
#include "import/bpmn_drawing.h"
#include "import/bpmn_model_file.h"
#include "import/windowless_edits.h"
#include "tests/cli/lane_drawings.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

// Block caption -> the title of its lane ("" for none), and the lanes' titles from the top.
struct LanesSeen {
  std::map<std::string, std::string> lane_of;
  std::vector<std::string> titles;
  bool operator==(const LanesSeen&) const = default;
};

LanesSeen lanes_seen(engine::Canvas& canvas) {
  FlowModel model(canvas);
  LanesSeen seen;
  const std::vector<Lane> lanes = lanes_of(canvas);
  for (const Lane& lane : lanes) seen.titles.emplace_back(lane.title);
  for (NodeId id : model.nodes()) {
    const int index = lane_index(lanes, lane_of_node(model, lanes, id));
    seen.lane_of[std::string(model.node(id)->caption())] =
        index < 0 ? std::string() : std::string(lanes[static_cast<std::size_t>(index)].title);
  }
  return seen;
}

void PrintTo(const LanesSeen& seen, std::ostream* os) {
  for (const std::string& title : seen.titles) *os << "[" << title << "] ";
  for (const auto& [block, lane] : seen.lane_of) *os << block << ":" << lane << " ";
}

TEST(LanesImport, AnExportedDrawingOpensWithItsLanesAndTheirBlocks) {
  TestFolder folder("lanes_import");
  engine::Canvas drawn;
  drawn.SetDataObject("d_flow_design_draw");
  drawn.InsertRow(0);
  DrawingBuilder draw(drawn);
  flowtool_run::draw_lane_drawing("three_lanes_with_a_decision", draw);
  ASSERT_EQ(draw.error(), "");
  const std::string file = folder.file("lanes.bpmn");
  {
    FlowModel model(drawn);
    std::unique_ptr<engine::RowSet> rows;
    ASSERT_EQ(flow_data_store(model, rows, kDefaultMaxFlowLevels), FlowDataResult::Complete);
    ASSERT_TRUE(write_bpmn_file(file, bpmn_document(read_flow_drawing(model, *rows), "请假")).ok());
  }
  engine::Canvas opened;
  const BpmnModelOpening opening = open_bpmn_model(opened, file);
  ASSERT_TRUE(opening.opened) << opening.reason;
  // The start and end events the export added open as blocks of their own, in their lanes.
  LanesSeen expected = lanes_seen(drawn);
  const LanesSeen seen = lanes_seen(opened);
  for (const auto& [block, lane] : expected.lane_of) EXPECT_EQ(seen.lane_of.at(block), lane) << block;
  EXPECT_EQ(seen.titles, expected.titles);
  // The lanes stand where the drawing had them.
  const std::vector<Lane> before = lanes_of(drawn), after = lanes_of(opened);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].box, before[i].box);
}

TEST(LanesImport, AModelWithoutADiagramGetsItsLanesStackedWithEachBlockInItsOwn) {
  const bpmn::BpmnReading reading = bpmn::read_bpmn_text(
      "<definitions xmlns=\"http://www.omg.org/spec/BPMN/20100524/MODEL\"><process id=\"P\">"
      "<laneSet id=\"S\"><lane id=\"L1\" name=\"申请人\"><flowNodeRef>A</flowNodeRef>"
      "<flowNodeRef>C</flowNodeRef></lane><lane id=\"L2\" name=\"经理\"><flowNodeRef>B</flowNodeRef>"
      "</lane><lane id=\"L3\" name=\"空\"/></laneSet>"
      "<task id=\"A\" name=\"申请\"/><task id=\"B\" name=\"审批\"/><task id=\"C\" name=\"领取\"/>"
      "<sequenceFlow id=\"f1\" sourceRef=\"A\" targetRef=\"B\"/>"
      "<sequenceFlow id=\"f2\" sourceRef=\"B\" targetRef=\"C\"/></process></definitions>");
  ASSERT_TRUE(reading.process) << reading.error;
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  {
    WindowlessEdits edits(canvas);
    draw_bpmn_process(edits.edits(), *reading.process);
  }
  const LanesSeen seen = lanes_seen(canvas);
  EXPECT_EQ(seen.titles, (std::vector<std::string>{"申请人", "经理", "空"}));
  EXPECT_EQ(seen.lane_of, (std::map<std::string, std::string>{{"申请", "申请人"}, {"审批", "经理"}, {"领取", "申请人"}}));
}

}  // namespace
}  // namespace flow::testing
