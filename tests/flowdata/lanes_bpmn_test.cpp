// Drawings with lanes exported as BPMN 2.0: one pool (a participant of a collaboration the
// diagram shows) with a lane set, one lane per lane of the drawing listing the flow nodes of the
// blocks in it; read back with the BPMN model reader and linted with bpmnlint's recommended
// rules. A drawing without lanes has neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "flowdata/bpmn_export.h"
#include "flowdata/flow_drawing.h"
#include "tests/cli/lane_drawings.h"
#include "tests/flowdata/bpmn_reader.h"
#include "tests/flowdata/bpmn_runner.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

namespace fs = std::filesystem;

class LanesBpmn : public OpenedDesigner {
 protected:
  // Exports what is drawn as `name`.bpmn in the folder, the process named 请假.
  fs::path export_drawing(const std::string& name) {
    std::unique_ptr<engine::RowSet> rows;
    designer.wf_getflowdata(rows);
    require(rows != nullptr, "no flow data");
    const FlowDrawing drawing = read_flow_drawing(designer.model(), *rows);
    const fs::path file = folder_ / (name + ".bpmn");
    EXPECT_TRUE(write_bpmn_file(file.string(), bpmn_document(drawing, "请假")).ok());
    return file;
  }

  TestFolder folder_{"lanes_bpmn"};
};

TEST_F(LanesBpmn, EachLaneListsTheFlowNodesOfItsBlocks) {
  std::map<std::string, fs::path> files;
  for (const flowtool_run::LaneDrawing& lane_drawing : flowtool_run::lane_drawings()) {
    SCOPED_TRACE(lane_drawing.name);
    designer.wf_new_flow();
    DrawingBuilder draw(canvas);
    flowtool_run::draw_lane_drawing(lane_drawing.name, draw);
    ASSERT_EQ(draw.error(), "");
    const fs::path file = export_drawing(lane_drawing.name);
    files[lane_drawing.name] = file;

    ReadBpmn read;
    ASSERT_TRUE(read_bpmn_file(file, read));
    EXPECT_EQ(read.problems, std::vector<std::string>{});
    EXPECT_EQ(read.pool, "请假");
    // Lane name -> the names of the flow nodes it lists.
    std::map<std::string, std::set<std::string>> listed;
    std::set<std::string> in_a_lane;
    for (const auto& [id, lane] : read.lanes) {
      auto& names = listed[lane.first];
      for (const std::string& node : lane.second) {
        EXPECT_TRUE(in_a_lane.insert(node).second) << node << " is in two lanes";
        names.insert(read.name[node]);
      }
      EXPECT_EQ(read.shapes[id].size(), 4u) << "the lane " << id << " is drawn";
    }
    // Each block's flow node (found by the block's caption) in its lane, or in none.
    for (const auto& [block, lane] : lane_drawing.lanes) {
      const std::string text(canvas.Find(block + "_text")->text.view());
      if (lane.empty()) {
        for (const auto& [title, names] : listed) EXPECT_EQ(names.count(text), 0u) << text << " in " << title;
      } else {
        EXPECT_EQ(listed[lane].count(text), 1u) << text << " not in " << lane;
      }
    }
    // Every lane of the drawing is there, the empty ones listing nothing.
    EXPECT_EQ(read.lanes.size(), lanes_of(canvas).size());
    for (const std::string& empty : lane_drawing.empty_lanes) {
      const std::string title(canvas.Find(empty)->text.view());
      EXPECT_TRUE(listed.count(title) == 1 && listed[title].empty()) << title;
    }
  }
  std::map<std::string, ProcessOutcome> outcomes;
  ASSERT_TRUE(lint_and_run(folder_.path(), files, outcomes));
  for (const auto& [name, outcome] : outcomes) {
    SCOPED_TRACE(name);
    for (const LintFinding& finding : outcome.lint)
      ADD_FAILURE() << finding.rule << " " << finding.category << " " << finding.element << ": " << finding.message;
  }
}

TEST_F(LanesBpmn, ADrawingWithoutLanesIsAProcessAlone) {
  DrawingBuilder draw(canvas);
  draw.shape("oval_1", "开始");
  draw.shape("r_1", "结束");
  draw.connector(1, "oval_1", "r_1");
  ASSERT_EQ(draw.error(), "");
  const fs::path file = export_drawing("plain");
  ReadBpmn read;
  ASSERT_TRUE(read_bpmn_file(file, read));
  EXPECT_EQ(read.problems, std::vector<std::string>{});
  EXPECT_EQ(read.pool, "");
  EXPECT_TRUE(read.lanes.empty());
}

}  // namespace
}  // namespace flow::testing
