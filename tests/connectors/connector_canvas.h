#pragma once
// A designer on a real canvas with the drawing layout and its data row, and blocks placed by
// plain create commands, for the connector tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/stop_test.h"

namespace flow::testing {

struct ConnectorCanvas {
  engine::Canvas canvas;
  FakeWindowSystem windows;
  std::unique_ptr<w_flow_design> w;

  ConnectorCanvas() {
    EXPECT_EQ("", canvas.SetDataObject("d_flow_design_draw"));
    canvas.InsertRow(0);
    w = std::make_unique<w_flow_design>(canvas, windows);
  }

  static std::string box(int x, int y, int width, int height) {
    return " x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" +
           std::to_string(width) + "' height='" + std::to_string(height) + "'";
  }

  // Runs a command that must be accepted; a refusal stops the test.
  void run(const std::string& command) { require_accepted(canvas.Modify(command), command); }

  // A shape ("ellipse", "rectangle", ...) with its caption in the middle two thirds.
  void shape(const std::string& name, const std::string& type, int x, int y, int width,
             int height) {
    run("create " + type + "(band=detail name=" + name + box(x, y, width, height) +
        " moveable=1 resizeable=1)");
    text(name + "_text", x + width / 6, y + height / 6, width * 2 / 3, height * 2 / 3);
  }
  void text(const std::string& name, int x, int y, int width, int height) {
    run("create text(band=detail name=" + name + box(x, y, width, height) + " text='" + name +
        "' moveable=1)");
  }
  void move(const std::string& name, int x, int y) {
    run(name + ".x=" + std::to_string(x) + " " + name + ".y=" + std::to_string(y));
  }

  // Draws a new connector as the canvas click does; answers its number.
  int connect(std::string start, std::string end, int style, int pen_style = 0) {
    w->wf_draw_line(start, end, 0, style, pen_style);
    return w->counters().connectors();
  }

  // The object of that name; a missing one stops the test.
  const engine::Object& object(const std::string& name) const {
    const engine::Object* found = canvas.Find(name);
    require(found != nullptr, "no object " + name);
    return *found;
  }

  // Names of all line objects, in creation order.
  std::vector<std::string> lines() const {
    std::vector<std::string> names;
    for (const engine::Object* o : canvas.CreationOrder()) {
      if (o->type == engine::ObjectType::Line) names.push_back(o->name);
    }
    return names;
  }

  // Names of all objects from back to front.
  std::vector<std::string> stacking() const {
    std::vector<std::string> names;
    for (const engine::Object* o : canvas.StackingOrder()) names.push_back(o->name);
    return names;
  }

  // End points of a segment as {x1, y1, x2, y2}.
  std::vector<int> ends(const std::string& name) const {
    const engine::Object& o = object(name);
    return {o.x1, o.y1, o.x2, o.y2};
  }
};

}  // namespace flow::testing
