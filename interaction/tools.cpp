#include "interaction/tools.h"

#include "core/object_kinds.h"

namespace flow {
namespace {

// A click on an object while the pointer or a block tool is armed: a connector keeps the tool
// armed and gets no handles; anything else gives the tool up.
void select_object(Tools& tools, ToolClick& click) {
  if (kinds::is_connector_segment(click.selected)) return;
  tools.forget_picks();
  tools.arm_pointer();  // the armed tool is gone from here on
  click.point("");
  click.frame_selection();
}

class PointerTool : public Tool {
 public:
  std::string_view state() const override { return {}; }
  std::string_view button() const override { return {}; }
  void on_background(Tools&, ToolClick&) override {}
  void on_object(Tools& tools, ToolClick& click) override { select_object(tools, click); }
  bool escape(Tools&, ToolEscape&) override { return false; }
  bool drags() const override { return true; }
};

class PlaceTool : public Tool {
 public:
  explicit PlaceTool(const Kind& kind) : kind_(kind) {}
  std::string_view state() const override { return kind_.tool_state; }
  std::string_view button() const override { return kind_.button; }
  void on_background(Tools& tools, ToolClick& click) override {
    const Kind& kind = kind_;
    tools.arm_pointer();  // the armed tool is gone from here on
    click.point("");
    click.place(kind, click.x, click.y);
  }
  void on_object(Tools& tools, ToolClick& click) override { select_object(tools, click); }

 private:
  const Kind& kind_;
};

class ConnectTool : public Tool {
 public:
  std::string_view state() const override { return kConnectState; }
  std::string_view button() const override { return kConnectButton; }
  // The tool is given up; a start already picked stays until the tool is armed again.
  void on_background(Tools& tools, ToolClick& click) override {
    tools.arm_pointer();
    click.point("");
  }
  void on_object(Tools& tools, ToolClick& click) override {
    const bool start_pick = tools.start().empty();
    std::string& picked = start_pick ? tools.start() : tools.end();
    picked = click.selected;
    // A click on a caption stands for its shape.
    if (kinds::is_caption(click.selected)) {
      picked = kinds::shape_of_caption(click.selected);
      click.raise(click.selected);
    }
    if (start_pick) {
      click.point("join2.cur");
      click.hold_step();  // the end pick completes the step
    } else {
      click.point("");
      click.draw(tools.start(), tools.end());
      tools.forget_picks();
      tools.arm_pointer();  // the armed tool is gone from here on
    }
    click.frame_selection();
  }
};

}  // namespace

bool Tool::escape(Tools& tools, ToolEscape& escape) {
  const std::string start = tools.start();
  tools.forget_picks();
  tools.arm_pointer();  // this tool is gone from here on
  escape.normal_pointer();
  escape.keep_start_step(start);
  return true;
}

Tools::Tools() : armed_(std::make_unique<PointerTool>()) {}
Tools::~Tools() = default;

bool Tools::connecting() const { return state() == kConnectState; }

void Tools::arm_pointer() { armed_ = std::make_unique<PointerTool>(); }
void Tools::arm_placing(const Kind& kind) { armed_ = std::make_unique<PlaceTool>(kind); }
void Tools::arm_connecting() {
  forget_picks();
  armed_ = std::make_unique<ConnectTool>();
}

}  // namespace flow
