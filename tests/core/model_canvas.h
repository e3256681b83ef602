#pragma once
// A canvas with the drawing layout and its data row, the model over it, and blocks and
// connectors made by plain create commands, as a drawing file or the designer would hold them.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/connector_tag.h"
#include "core/flow_model.h"
#include "engine/canvas.h"
#include "tests/support/stop_test.h"
#include "tests/support/test_folder.h"

namespace flow::testing {

class ModelCanvas : public ::testing::Test {
 protected:
  ModelCanvas() : model(canvas) {}
  void SetUp() override {
    ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
    ASSERT_EQ(canvas.InsertRow(0), 1);
  }

  // Runs a command that must be accepted; a refusal stops the test.
  void run(const std::string& command) { require_accepted(canvas.Modify(command), command); }

  static std::string box(int x, int y, int width, int height) {
    return " x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" +
           std::to_string(width) + "' height='" + std::to_string(height) + "'";
  }
  // A shape ("ellipse", "rectangle", "bitmap", ...) with its caption in the middle two thirds.
  void shape(const std::string& name, const std::string& type, int x, int y, int width, int height) {
    run("create " + type + "(band=detail name=" + name + box(x, y, width, height) +
        " moveable=1 resizeable=1)");
    text(name + "_text", x + width / 6, y + height / 6, width * 2 / 3, height * 2 / 3);
  }
  void text(const std::string& name, int x, int y, int width, int height) {
    run("create text(band=detail name=" + name + box(x, y, width, height) + " text='" + name +
        "' moveable=1)");
  }
  // The segments of connector `number` from `start` to `end`: its legs up to `style` and its
  // arrow, all along the line `ends` (x1, y1, x2, y2).
  void connector(int number, const std::string& start, const std::string& end, int style,
                 std::array<int, 4> ends) {
    for (int code : segment_codes(style))
      run("create line(band=detail name=" + segment_name(number, code) + " x1='" +
          std::to_string(ends[0]) + "' y1='" + std::to_string(ends[1]) + "' x2='" +
          std::to_string(ends[2]) + "' y2='" + std::to_string(ends[3]) + "' tag='" +
          line_tag_value(start, end, style) + "')");
  }

  engine::Canvas canvas;
  FlowModel model;
};

}  // namespace flow::testing
