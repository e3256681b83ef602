#pragma once
// A designer on a real engine canvas with the drawing layout, opened and sized as the window
// does it, and driven through the scripted window system; with the small readers the test
// folders share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/support/fake_window_system.h"

namespace flow::testing {

// Selects a block as a click does: its caption's own colour saved, the highlight, the handles.
inline ::testing::AssertionResult select_as_a_click_does(w_flow_design& designer,
                                                         const std::string& block) {
  engine::Canvas& canvas = designer.dw_drawing;
  designer.is_selected_object_color_attribute = "color";
  designer.is_textcolor = canvas.Describe(block + "_text.color");
  designer.wf_select_object(block, true);
  designer.is_selected_object = block;
  designer.wf_create_resizeborder(block);
  if (canvas.Describe(block + "_text.color") != "255")
    return ::testing::AssertionFailure() << block << " is not highlighted";
  if (!canvas.Find("resize_lt")) return ::testing::AssertionFailure() << "no handles";
  return ::testing::AssertionSuccess();
}

class OpenedDesigner : public ::testing::Test {
 protected:
  OpenedDesigner() : designer(canvas, ws) {
    EXPECT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
    designer.open();
    designer.resize();
  }

  std::string describe(const std::string& request) const { return canvas.Describe(request); }
  int number(const std::string& request) const { return std::stoi(canvas.Describe(request)); }
  bool exists(const std::string& name) const { return canvas.Find(name) != nullptr; }

  // The commands recorded while `action` runs.
  template <class Action>
  std::vector<std::string> recordDuring(Action action) {
    canvas.ClearRecorded();
    canvas.SetRecording(true);
    action();
    canvas.SetRecording(false);
    return canvas.Recorded();
  }

  // Commands the canvas received since the last call.
  std::vector<std::string> takeRecorded() {
    std::vector<std::string> recorded = canvas.Recorded();
    canvas.ClearRecorded();
    return recorded;
  }

  engine::Canvas canvas;
  FakeWindowSystem ws;
  w_flow_design designer;
};

}  // namespace flow::testing
