#pragma once
// Drawings with lanes that the flow data, the flow check and the BPMN export are tried on: three
// lanes with a decision whose branches cross them, a lane without blocks, and a block outside
// every lane. Each is built on a canvas and saved into the caller's folder.

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "tests/flowdata/drawing_builder.h"

namespace flowtool_run {

struct LaneDrawing {
  const char* name;
  // What each block's lane is ("" for none), by block name.
  std::vector<std::pair<std::string, std::string>> lanes;
  // The lanes without blocks (lane_<n>).
  std::vector<std::string> empty_lanes;
  // The blocks in no lane while the drawing has lanes.
  std::vector<std::string> outside;
};

// The lanes are 5000 units wide from x = 40 and 1000 high from y = 40, one under the other.
inline void lane(flow::testing::DrawingBuilder& draw, int number, const std::string& title) {
  draw.assign("create lane(band=detail name=lane_" + std::to_string(number) + " x='40' y='" +
              std::to_string(40 + 1000 * (number - 1)) + "' width='5000' height='1000' text='" +
              title + "' visible='1' moveable=1 resizeable=1)");
}

// The block's box centred in lane `row` (from 0; a row below the lanes lies outside them), at
// column `column`.
inline void block_in(flow::testing::DrawingBuilder& draw, const std::string& name,
                     const std::string& text, int row, int column) {
  draw.shape_at(name, 400 + 900 * column, 40 + 1000 * row + 350, 500, 300, text);
}

// The drawings, saved into `folder` as <name>.PSR.
inline std::vector<LaneDrawing> lane_drawings() {
  return {
      {"three_lanes_with_a_decision",
       {{"oval_1", "申请人"}, {"r_1", "申请人"}, {"dec_1", "部门经理"}, {"r_2", "人事部"}, {"oval_2", "人事部"}},
       {},
       {}},
      {"an_empty_lane", {{"oval_1", "申请人"}, {"r_1", "申请人"}}, {"lane_2"}, {}},
      {"a_block_outside_every_lane", {{"oval_1", "申请人"}, {"r_1", "部门经理"}, {"r_2", ""}}, {}, {"r_2"}},
  };
}

inline void draw_lane_drawing(const std::string& name, flow::testing::DrawingBuilder& draw) {
  if (name == "three_lanes_with_a_decision") {
    lane(draw, 1, "申请人");
    lane(draw, 2, "部门经理");
    lane(draw, 3, "人事部");
    block_in(draw, "oval_1", "开始", 0, 0);
    block_in(draw, "r_1", "填写申请", 0, 1);
    draw.assign("create diamond(band=detail name=dec_1 x='2200' y='1390' width='500' height='300'"
                " visible='1' moveable=1 resizeable=1 brush.hatch='6' brush.color='16777215'"
                " pen.style='0' pen.width='5' pen.color='0')");
    draw.assign("create text(band=detail name=dec_1_text x='2325' y='1465' width='250' height='150'"
                " text='是否同意' color='0' alignment='2' moveable=1)");
    block_in(draw, "r_2", "备案", 2, 3);
    block_in(draw, "oval_2", "结束", 2, 4);
    draw.connector(1, "oval_1", "r_1");
    draw.connector(2, "r_1", "dec_1");
    draw.connector(3, "dec_1", "r_2");
    draw.connector(4, "dec_1", "r_1");
    draw.connector(5, "r_2", "oval_2");
  } else if (name == "an_empty_lane") {
    lane(draw, 1, "申请人");
    lane(draw, 2, "财务部");
    block_in(draw, "oval_1", "开始", 0, 0);
    block_in(draw, "r_1", "结束", 0, 1);
    draw.connector(1, "oval_1", "r_1");
  } else {
    lane(draw, 1, "申请人");
    lane(draw, 2, "部门经理");
    block_in(draw, "oval_1", "开始", 0, 0);
    block_in(draw, "r_1", "审批", 1, 1);
    block_in(draw, "r_2", "归档", 3, 2);
    draw.connector(1, "oval_1", "r_1");
    draw.connector(2, "r_1", "r_2");
  }
}

// Saves the drawing `name` as `path`; answers the canvas's refusal or "".
inline std::string save_lane_drawing(const std::string& name, const std::string& path) {
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  flow::testing::DrawingBuilder draw(canvas);
  draw_lane_drawing(name, draw);
  if (!draw.error().empty()) return draw.error();
  return canvas.SaveAs(path);
}

}  // namespace flowtool_run
