// Drawing files with lanes through flowtool: the lane of each block in flowdata's JSON (the CSV
// table keeps the columns it had), and the flow check's findings of blocks in no lane and lanes
// without blocks.
#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <string>

#include "tests/cli/flowtool_run.h"
#include "tests/cli/lane_drawings.h"
#include "tests/support/test_folder.h"

namespace {

using flowtool_run::flowtool;
using flowtool_run::ToolRun;

// The "obj_lane" of each row of flowdata's JSON, by "obj_name" ("" for null). The rows are
// one a line, as flowdata writes them.
std::map<std::string, std::string> lanes_in_json(const std::string& json) {
  std::map<std::string, std::string> lanes;
  std::size_t at = 0;
  while ((at = json.find("{\"obj_name\": \"", at)) != std::string::npos) {
    const std::size_t name_start = at + 14;
    const std::string name = json.substr(name_start, json.find('"', name_start) - name_start);
    const std::size_t row_end = json.find('}', at);
    const std::size_t key = json.find("\"obj_lane\": ", at);
    EXPECT_LT(key, row_end) << "no lane in the row of " << name;
    const std::size_t value = key + 12;
    lanes[name] = json.compare(value, 4, "null") == 0
                      ? std::string()
                      : json.substr(value + 1, json.find('"', value + 1) - value - 1);
    at = row_end;
  }
  return lanes;
}

TEST(LaneFlowData, EachBlocksLaneIsInTheJsonAndTheCsvKeepsItsColumns) {
  flow::testing::TestFolder folder("lanes_flowdata");
  for (const flowtool_run::LaneDrawing& drawing : flowtool_run::lane_drawings()) {
    SCOPED_TRACE(drawing.name);
    const std::string path = folder.file(std::string(drawing.name) + ".PSR");
    ASSERT_EQ(flowtool_run::save_lane_drawing(drawing.name, path), "");

    const ToolRun json = flowtool({"flowdata", "--format", "json", path});
    ASSERT_EQ(json.status, 0) << json.err;
    const std::map<std::string, std::string> expected(drawing.lanes.begin(), drawing.lanes.end());
    EXPECT_EQ(lanes_in_json(json.out), expected);

    const ToolRun csv = flowtool({"flowdata", path});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")),
              "obj_name,obj_text,obj_tag,obj_preobj,obj_nextobj,flow_level,flow_prop,chk");
    EXPECT_EQ(csv.out.find("申请人"), std::string::npos) << "no lane in the CSV table";
  }
}

// The findings of `code` in check's output, each as its objects ("lane_2", "r_1,r_2").
std::vector<std::string> findings_of(const std::string& out, const std::string& code) {
  std::vector<std::string> objects;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    at = end == std::string::npos ? out.size() : end + 1;
    const std::size_t first = line.find('\t'), second = line.find('\t', first + 1);
    const std::size_t third = line.find('\t', second + 1);
    if (third == std::string::npos || line.substr(first + 1, second - first - 1) != code) continue;
    EXPECT_EQ(line.substr(0, first), "warning") << line;
    objects.push_back(line.substr(second + 1, third - second - 1));
  }
  return objects;
}

TEST(LaneFlowCheck, WarnsOfBlocksInNoLaneAndOfLanesWithoutBlocks) {
  flow::testing::TestFolder folder("lanes_check");
  for (const flowtool_run::LaneDrawing& drawing : flowtool_run::lane_drawings()) {
    SCOPED_TRACE(drawing.name);
    const std::string path = folder.file(std::string(drawing.name) + ".PSR");
    ASSERT_EQ(flowtool_run::save_lane_drawing(drawing.name, path), "");
    const ToolRun run = flowtool({"check", path});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(findings_of(run.out, "outside-lanes"), drawing.outside) << run.out;
    EXPECT_EQ(findings_of(run.out, "empty-lane"), drawing.empty_lanes) << run.out;
  }
}

TEST(LaneFlowCheck, ADrawingWithoutLanesHasNoLaneFindings) {
  flow::testing::TestFolder folder("lanes_check");
  const std::string path = folder.file("plain.PSR");
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  flow::testing::DrawingBuilder draw(canvas);
  draw.shape("oval_1", "开始");
  draw.shape("r_1", "结束");
  draw.connector(1, "oval_1", "r_1");
  ASSERT_EQ(draw.error(), "");
  ASSERT_EQ(canvas.SaveAs(path), "");
  const ToolRun run = flowtool({"check", path});
  EXPECT_EQ(run.out.find("lane"), std::string::npos) << run.out;
}

}  // namespace
