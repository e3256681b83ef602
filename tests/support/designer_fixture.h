#pragma once
// A designer on a real engine canvas with the drawing layout, opened and sized as the window
// does it, and driven through the scripted window system; with the small readers the test
// folders share.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/stop_test.h"

namespace flow::testing {

// Selects a block as a click does: the highlight, the selected object, the handles.
inline ::testing::AssertionResult select_as_a_click_does(w_flow_design& designer,
                                                         const std::string& block) {
  designer.wf_select_object(block, true);
  designer.selection().set_object(block);
  designer.wf_create_resizeborder(block);
  if (!designer.selection().highlighted(designer.model().node_named(block)))
    return ::testing::AssertionFailure() << block << " is not highlighted";
  if (!designer.selection().handle_frame()) return ::testing::AssertionFailure() << "no handles";
  return ::testing::AssertionSuccess();
}

// The drawing the keyboard's and typing's tests work on: an ellipse oval_1 at 500,400 (500 x
// 300), a round rectangle rr_1 at 1500,400 (500 x 200), a text block text_1 at 700,1400 (300 x
// 100) and the connector line_1 from oval_1 to rr_1.
inline void draw_blocks_and_a_connector(w_flow_design& designer) {
  designer.wf_create_oval_block(750, 550, 500, 300, "2");
  designer.wf_create_rr_block(1750, 500, 500, 200, "2");
  designer.wf_create_text_block(850, 1450, 300, 100, "2");
  std::string from = "oval_1", to = "rr_1";
  designer.wf_draw_line(from, to, 0, 0, 0);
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

  // The names of the objects the view shows in the highlight's red (texts and lines), sorted.
  std::vector<std::string> shownRed() const {
    const Selection::Shown shown = designer.selection().shown(designer.model());
    std::vector<std::string> names;
    for (const engine::Object* object : shown.texts) names.push_back(object->name);
    for (const engine::Object* object : shown.lines) names.push_back(object->name);
    std::sort(names.begin(), names.end());
    return names;
  }
  // Whether the view shows any highlight at all.
  bool anythingRed() const { return !shownRed().empty(); }
  // The box the handles frame, as the view paints them; none without handles.
  std::optional<engine::Box> handleFrame() const { return designer.selection().handle_frame(); }
  // Handle `i` (0 left top, 1 right top, 2 left bottom, 3 right bottom) as the view paints it;
  // a missing frame stops the test.
  engine::Box handle(int i) const {
    require(handleFrame().has_value(), "no handles");
    return handle_boxes(*handleFrame())[static_cast<std::size_t>(i)];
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
