#pragma once
// A canvas with the drawing layout and its one data row, as the designer's window has it.

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas.h"
#include "engine/properties.h"
#include "tests/support/stop_test.h"

// Every property of every object, in stacking order, plus the rows.
inline std::string Everything(const engine::Canvas& canvas) {
  std::string all = canvas.Describe("canvas.objects") + "\nrows " +
                    std::to_string(canvas.RowCount()) + "\n";
  for (const engine::Object* object : canvas.StackingOrder()) {
    for (int i = 0; i < static_cast<int>(engine::PropId::Count); ++i)
      all += engine::GetProp(*object, static_cast<engine::PropId>(i)) + "|";
    all += "\n";
  }
  return all;
}

class DrawingCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
    ASSERT_EQ(canvas.InsertRow(0), 1);
  }
  // Runs a command that must be accepted; a refusal stops the test.
  void Run(const std::string& command) {
    flow::testing::require_accepted(canvas.Modify(command), command);
  }

  engine::Canvas canvas;
};
