#pragma once
// Draws on a designer as a user does: blocks placed as a click with the tool armed places
// them, named by typing over their caption, and connectors drawn between them; so that the
// routes, sizes and names of an exported drawing are the ones the window makes.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/designer.h"
#include "core/object_kinds.h"
#include "core/quoting.h"
#include "engine/canvas.h"
#include "tests/support/fake_window_system.h"

namespace flow::testing {

class DesignerHands {
 public:
  DesignerHands(w_flow_design& designer, FakeWindowSystem& ws, engine::Canvas& canvas)
      : designer_(designer), ws_(ws), canvas_(canvas) {}

  // A block centred on (x, y), named `text`: kind is one of "oval", "rr", "r", "p", "text" or
  // "dec" (a decision).
  std::string block(const std::string& kind, int x, int y, const std::string& text,
                    const std::string& description = "") {
    std::string* last = nullptr;
    if (kind == "oval") designer_.wf_create_oval_block(x, y, 530, 270, "2"), last = &designer_.placing().last_block(NodeKind::Ellipse);
    if (kind == "rr") designer_.wf_create_rr_block(x, y, 517, 244, "2"), last = &designer_.placing().last_block(NodeKind::RoundRectangle);
    if (kind == "r") designer_.wf_create_r_block(x, y, 517, 244, "2"), last = &designer_.placing().last_block(NodeKind::Rectangle);
    if (kind == "p") {
      ws_.fileAnswers.push_back({1, "/home/analyst/flows/picture.bmp", "picture.bmp"});
      designer_.wf_create_p_block(x, y, 517, 244, "2");
      last = &designer_.placing().last_block(NodeKind::Picture);
    }
    if (kind == "text") designer_.wf_create_text_block(x, y, 300, 100, "2"), last = &designer_.placing().last_block(NodeKind::Text);
    if (kind == "dec") designer_.wf_create_decision_block(x, y, 500, 300, "2"), last = &designer_.placing().last_block(NodeKind::Decision);
    ws_.runPosted();
    const std::string name = last ? *last : "";
    const std::string holder = kinds::text_holder_of(name);
    EXPECT_EQ(canvas_.Modify(holder + ".text=" + quote_value(text) + " " + holder +
                             ".tag=" + quote_value(description)),
              "");
    return name;
  }

  // A connector from `start` to `end` in line style `style` (0 straight, 1 and 2 bent).
  void join(std::string start, std::string end, int style = 0) {
    designer_.wf_draw_line(start, end, 0, style, 0);
    ws_.runPosted();
  }

  // Sets the condition of connector `line_<n>` as 设置条件 does, one step through the edits.
  void condition(int n, const std::string& text) {
    EXPECT_TRUE(designer_.edits().set_label(EdgeId{n}, text)) << "line_" << n;
  }

  // Puts block `name` at the box (x, y, width, height), canvas units; answers the canvas's answer.
  std::string set_box(const std::string& name, int x, int y, int width, int height) {
    return canvas_.Modify(name + ".x=" + std::to_string(x) + " " + name + ".y=" + std::to_string(y) +
                          " " + name + ".width=" + std::to_string(width) + " " + name +
                          ".height=" + std::to_string(height));
  }

  // The box of block `name`, canvas units (all zero when it does not exist).
  std::array<int, 4> box_of(const std::string& name) {
    const engine::Object* o = canvas_.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? std::array<int, 4>{o->x, o->y, o->width, o->height} : std::array<int, 4>{};
  }

 private:
  w_flow_design& designer_;
  FakeWindowSystem& ws_;
  engine::Canvas& canvas_;
};

}  // namespace flow::testing
