#pragma once
// A large drawing for the BPMN benchmarks: N blocks of all four shape kinds laid out in rows of
// 100 without overlapping, named, joined in groups of ten by a chain with one branch that
// merges back (g0 -> g1 -> ... -> g9, g2 -> g7), with its flow-data table.
#include <memory>
#include <stdexcept>
#include <string>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/flowdata/drawing_builder.h"
#include "tests/support/fake_window_system.h"

namespace bench {

// Ellipses, round rectangles, rectangles and pictures in turn.
inline std::string block_name(int i) {
  static const char* const kinds[] = {"oval_", "rr_", "r_", "p_"};
  return kinds[i % 4] + std::to_string(i + 1);
}

struct LargeFlowDrawing {
  engine::Canvas canvas;
  flow::testing::FakeWindowSystem ws;
  flow::w_flow_design designer{canvas, ws};
  std::unique_ptr<engine::RowSet> rows;

  explicit LargeFlowDrawing(int blocks) {
    canvas.SetDataObject("d_flow_design_draw");
    designer.open();
    flow::testing::DrawingBuilder draw(canvas);
    for (int i = 0; i < blocks; ++i) {
      draw.shape_at(block_name(i), 100 + 700 * (i % 100), 100 + 500 * (i / 100), 500, 300,
                    "任务 " + std::to_string(i + 1), "说明");
    }
    int line = 0;
    for (int g = 0; g + 10 <= blocks; g += 10) {
      for (int k = 0; k < 9; ++k, ++line)
        draw.connector(line + 1, block_name(g + k), block_name(g + k + 1), line % 3);
      draw.connector(++line, block_name(g + 2), block_name(g + 7), 2);
    }
    if (!draw.error().empty()) throw std::runtime_error(draw.error());
    designer.wf_getflowdata(rows);
  }
};

}  // namespace bench
