#pragma once
// A designer on a real canvas engine with the layout and its data row, driven through the
// scripted window system. Clicks set the engine's pointer as the view does before it
// raises the clicked event.

#include <gtest/gtest.h>

#include <string>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/support/fake_window_system.h"

namespace flow::testing {

class DesignerTest : public ::testing::Test {
 protected:
  engine::Canvas canvas;
  FakeWindowSystem ws;
  w_flow_design d{canvas, ws};

  void SetUp() override {
    canvas.SetDataObject("d_flow_design_draw");
    d.open();
    d.resize();
  }

  std::string describe(const std::string& request) const { return canvas.Describe(request); }
  int number(const std::string& request) const { return std::stoi(canvas.Describe(request)); }
  bool exists(const std::string& name) const { return canvas.Find(name) != nullptr; }

  // A left click at a point of the control (no scrolling in these tests), followed by
  // everything it posted.
  void clickAt(int x, int y) {
    canvas.SetPointerPosition(x, y);
    d.dw_drawing_clicked();
    ws.runPosted();
  }

  // Places the box of an object directly, as a drag in the view would leave it.
  void setBox(const std::string& name, int x, int y, int w, int h) {
    ASSERT_EQ(canvas.Modify(name + ".x=" + std::to_string(x) + " " + name + ".y=" +
                            std::to_string(y) + " " + name + ".width=" + std::to_string(w) +
                            " " + name + ".height=" + std::to_string(h)),
              "");
  }

  // The commands recorded while `action` runs.
  template <class Action>
  std::vector<std::string> recordDuring(Action action) {
    canvas.ClearRecorded();
    canvas.SetRecording(true);
    action();
    canvas.SetRecording(false);
    return canvas.Recorded();
  }
};

}  // namespace flow::testing
