#pragma once
// A designer on a real engine canvas with the drawing layout and its one row, driven through
// the scripted window system.
#include <gtest/gtest.h>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/support/fake_window_system.h"

namespace flow::testing {

class DesignerTest : public ::testing::Test {
 protected:
  DesignerTest() : designer(canvas, ws) {
    EXPECT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
    designer.open();
    designer.resize();
  }

  std::string describe(const std::string& request) { return canvas.Describe(request); }
  bool exists(const std::string& name) { return canvas.Find(name) != nullptr; }

  engine::Canvas canvas;
  FakeWindowSystem ws;
  w_flow_design designer;
};

}  // namespace flow::testing
