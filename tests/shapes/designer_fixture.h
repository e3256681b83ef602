#pragma once
// A designer on a real canvas engine with the layout and its data row, driven through the
// scripted window system. Clicks set the engine's pointer as the view does before it
// raises the clicked event.

#include <string>

#include "tests/support/designer_fixture.h"
#include "tests/support/stop_test.h"

namespace flow::testing {

class DesignerTest : public OpenedDesigner {
 protected:
  w_flow_design& d = designer;

  // A left click at a point of the control (no scrolling in these tests), followed by
  // everything it posted.
  void clickAt(int x, int y) {
    canvas.SetPointerPosition(x, y);
    d.dw_drawing_clicked();
    ws.runPosted();
  }

  // Arms the tool whose state is `state` ("" the pointer), as its button does.
  void arm(const std::string& state) {
    if (state == kConnectState) {
      d.tools().arm_connecting();
    } else if (const Kind* kind = kind_of_tool(state)) {
      d.tools().arm_placing(*kind);
    } else {
      d.tools().arm_pointer();
    }
  }

  // Places the box of an object directly, as a drag in the view would leave it.
  void setBox(const std::string& name, int x, int y, int w, int h) {
    const std::string command = name + ".x=" + std::to_string(x) + " " + name + ".y=" +
                                std::to_string(y) + " " + name + ".width=" + std::to_string(w) +
                                " " + name + ".height=" + std::to_string(h);
    require_accepted(canvas.Modify(command), command);
  }
};

}  // namespace flow::testing
