#pragma once
// A canvas with the drawing layout and its one data row, as the designer's window has it.

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas.h"
#include "tests/support/stop_test.h"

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
