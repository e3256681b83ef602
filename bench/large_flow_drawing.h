#pragma once
// A large drawing for the BPMN benchmarks: N blocks of all four shape kinds laid out in rows of
// 100 without overlapping, named, joined in groups of ten by a chain with one branch that
// merges back (g0 -> g1 -> ... -> g9, g2 -> g7), with its flow-data table. With `decisions`,
// the block each group divides at (g2) is a decision whose two branches carry conditions, one
// decision in ten blocks; the drawing is otherwise the same.
#include <memory>
#include <stdexcept>
#include <string>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/flowdata/drawing_builder.h"
#include "tests/support/fake_window_system.h"

namespace bench {

// Ellipses, round rectangles, rectangles and pictures in turn.
inline std::string block_name(int i, bool decisions = false) {
  static const char* const kinds[] = {"oval_", "rr_", "r_", "p_"};
  if (decisions && i % 10 == 2) return "dec_" + std::to_string(i + 1);
  return kinds[i % 4] + std::to_string(i + 1);
}

struct LargeFlowDrawing {
  engine::Canvas canvas;
  flow::testing::FakeWindowSystem ws;
  flow::w_flow_design designer{canvas, ws};
  std::unique_ptr<engine::RowSet> rows;

  explicit LargeFlowDrawing(int blocks, bool decisions = false) {
    canvas.SetDataObject("d_flow_design_draw");
    designer.open();
    flow::testing::DrawingBuilder draw(canvas);
    for (int i = 0; i < blocks; ++i) {
      const int x = 100 + 700 * (i % 100), y = 100 + 500 * (i / 100);
      const std::string name = block_name(i, decisions), text = "任务 " + std::to_string(i + 1);
      if (name.rfind("dec_", 0) == 0) {
        draw.assign("create diamond(band=detail name=" + name + " x=" + std::to_string(x) + " y=" +
                    std::to_string(y) + " width=500 height=300 brush.hatch=6 pen.width=5)");
        draw.assign("create text(band=detail name=" + name + "_text x=" + std::to_string(x + 125) +
                    " y=" + std::to_string(y + 60) + " width=250 height=180 text='" + text +
                    "' tag='说明')");
        continue;
      }
      draw.shape_at(name, x, y, 500, 300, text, "说明");
    }
    int line = 0;
    for (int g = 0; g + 10 <= blocks; g += 10) {
      for (int k = 0; k < 9; ++k, ++line)
        draw.connector(line + 1, block_name(g + k, decisions), block_name(g + k + 1, decisions), line % 3);
      draw.connector(++line, block_name(g + 2, decisions), block_name(g + 7, decisions), 2);
      if (decisions)
        draw.assign("line_" + std::to_string(line - 7) + ".label='同意' line_" + std::to_string(line) +
                    ".label='不同意'");
    }
    if (!draw.error().empty()) throw std::runtime_error(draw.error());
    designer.wf_getflowdata(rows);
  }
};

}  // namespace bench
