// The tools as objects: what each shows while armed, what a click on the background and on an
// object does with it, and Esc.
#include "interaction/tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flow {
namespace {

// A click that records what the tool asked of the window.
struct RecordedClick {
  ToolClick click;
  std::vector<std::string> asked;
  explicit RecordedClick(std::string selected) {
    click.selected = std::move(selected);
    click.place = [this](const Kind& kind, int, int) { asked.push_back("place " + std::string(kind.prefix)); };
    click.draw = [this](std::string& start, std::string& end) { asked.push_back("draw " + start + " " + end); };
    click.point = [this](std::string_view cursor) { asked.push_back("point " + std::string(cursor)); };
    click.raise = [this](const std::string& caption) { asked.push_back("raise " + caption); };
    click.hold_step = [this] { asked.push_back("hold"); };
    click.frame_selection = [this] { asked.push_back("frame"); };
  }
};

TEST(Tools, EachKindsToolShowsItsButtonPlacesItsBlockAndGoesBackToThePointer) {
  for (const Kind& kind : kinds_table()) {
    SCOPED_TRACE(std::string(kind.prefix));
    Tools tools;
    tools.arm_placing(kind);
    EXPECT_EQ(tools.state(), kind.tool_state);
    EXPECT_EQ(tools.armed().button(), kind.button);
    RecordedClick background("sizing_grid");
    tools.armed().on_background(tools, background.click);
    EXPECT_EQ(background.asked, (std::vector<std::string>{"point ", "place " + std::string(kind.prefix)}));
    EXPECT_EQ(tools.state(), "");
    EXPECT_EQ(tools.armed().button(), "");
  }
}

TEST(Tools, AConnectorKeepsABlockToolArmedAnythingElseGivesItUp) {
  Tools tools;
  tools.arm_placing(kind_row(NodeKind::Rectangle));
  RecordedClick connector("line_3h");
  tools.armed().on_object(tools, connector.click);
  EXPECT_TRUE(connector.asked.empty());
  EXPECT_EQ(tools.state(), "r_t");
  RecordedClick block("oval_1");
  tools.armed().on_object(tools, block.click);
  EXPECT_EQ(block.asked, (std::vector<std::string>{"point ", "frame"}));
  EXPECT_EQ(tools.state(), "");
}

TEST(Tools, TheConnectorToolPicksAStartThenAnEndThroughCaptions) {
  Tools tools;
  tools.arm_connecting();
  EXPECT_EQ(tools.armed().button(), kConnectButton);
  RecordedClick start("rr_1_text");
  tools.armed().on_object(tools, start.click);
  EXPECT_EQ(start.asked, (std::vector<std::string>{"raise rr_1_text", "point join2.cur", "hold", "frame"}));
  EXPECT_EQ(tools.start(), "rr_1");
  EXPECT_TRUE(tools.connecting());
  RecordedClick end("oval_2");
  tools.armed().on_object(tools, end.click);
  EXPECT_EQ(end.asked, (std::vector<std::string>{"point ", "draw rr_1 oval_2", "frame"}));
  EXPECT_EQ(tools.start(), "");
  EXPECT_EQ(tools.state(), "");
}

TEST(Tools, EscGivesUpAnArmedToolAndLeavesThePointerToTheSelection) {
  std::vector<std::string> asked;
  ToolEscape escape;
  escape.normal_pointer = [&] { asked.push_back("point"); };
  escape.keep_start_step = [&](const std::string& start) { asked.push_back("keep " + start); };
  Tools tools;
  EXPECT_FALSE(tools.armed().escape(tools, escape)) << "nothing armed";
  EXPECT_TRUE(asked.empty());
  tools.arm_connecting();
  tools.start() = "oval_1";
  EXPECT_TRUE(tools.armed().escape(tools, escape));
  EXPECT_EQ(asked, (std::vector<std::string>{"point", "keep oval_1"}));
  EXPECT_EQ(tools.state(), "");
  EXPECT_EQ(tools.start(), "");
}

}  // namespace
}  // namespace flow
