// The designer started as a program, as the desktop or a terminal starts it: with a drawing
// file named on its command line, with one it cannot open, on a small screen at a large scale
// factor, and asked only for its help or its version.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "tests/desktop/x_session.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

class DesignerProgram : public ::testing::Test {
 protected:
  DesignerProgram() {
    fs::create_directories(folder_ / "config");
    fs::create_directories(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  }

  // A drawing file with one ellipse.
  std::string drawing(const std::string& name) {
    engine::Canvas canvas;
    canvas.SetDataObject("d_flow_design_draw");
    canvas.InsertRow(0);
    EXPECT_EQ(canvas.Modify("create ellipse(band=detail x='100' y='100' width='500' "
                            "height='300' name=oval_1 visible='1')"),
              "");
    const std::string path = (folder_ / name).string();
    EXPECT_EQ(canvas.SaveAs(path), "");
    return path;
  }

  // The designer on `display`, with settings and recovery copies of the test's own (a copy
  // some other designer left behind would ask its question first).
  std::unique_ptr<x_session::Child> start(const x_session::Display& display,
                                          std::vector<std::string> args,
                                          std::vector<std::string> environment = {}) {
    args.insert(args.begin(), FLOWDESIGNER_PATH);
    environment.push_back("DISPLAY=" + display.name());
    environment.push_back("QT_QPA_PLATFORM=xcb");
    environment.push_back("XDG_CONFIG_HOME=" + (folder_ / "config").string());
    environment.push_back("XDG_STATE_HOME=" + (folder_ / "state").string());
    environment.push_back("XDG_RUNTIME_DIR=" + (folder_ / "runtime").string());
    return std::make_unique<x_session::Child>(args, environment);
  }

  flow::testing::TestFolder folder_owner_{"designer_program"};
  fs::path folder_ = folder_owner_.path();
};

TEST_F(DesignerProgram, StartedWithADrawingShowsItUnderItsName) {
  const x_session::Display display(1280, 1024);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  const std::string file = drawing("季度审批.PSR");
  auto designer = start(display, {file});
  ASSERT_TRUE(designer->started());
  const auto geometry = display.waitForWindow("季度审批.PSR - 流程设计器");
  ASSERT_TRUE(geometry) << display.windows();
  // The first start takes 80 % of the screen (its frame included), in its middle.
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(*geometry, parts, std::regex("(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)")))
      << *geometry;
  EXPECT_EQ(std::stoi(parts[1]), 1024);
  EXPECT_NEAR(std::stoi(parts[2]), 819, 40);
  EXPECT_EQ(std::stoi(parts[3]), 128);
}

TEST_F(DesignerProgram, AFileWhoseNameBeginsWithADashOpensAfterTwoDashes) {
  const x_session::Display display(1280, 1024);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  // Names that Qt would take for its own options but for the "--" before them.
  for (const char* name : {"-name.PSR", "-platform", "-style.PSR"}) {
    SCOPED_TRACE(name);
    drawing(name);
    // Started in the drawing's folder, as from a terminal there.
    const fs::path started = fs::current_path();
    fs::current_path(folder_);
    auto designer = start(display, {"--", name});
    fs::current_path(started);
    ASSERT_TRUE(designer->started());
    EXPECT_TRUE(display.waitForWindow(std::string(name) + " - 流程设计器")) << display.windows();
  }
}

TEST_F(DesignerProgram, StartedWithAFileItCannotOpenSaysSoAndShowsAnEmptyDrawing) {
  const x_session::Display display(1280, 1024);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  const std::string missing = (folder_ / "不存在.PSR").string();
  auto designer = start(display, {missing});
  EXPECT_TRUE(display.waitForWindow("未命名 - 流程设计器")) << display.windows();
  // The open failure's message box, titled as every message of the designer.
  EXPECT_TRUE(display.waitForWindow("流程设计器")) << display.windows();
}

TEST_F(DesignerProgram, WindowFitsASmallScreenAtScaleFactorTwo) {
  const x_session::Display display(1600, 1200);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  auto designer = start(display, {}, {"QT_SCALE_FACTOR=2"});
  const auto geometry = display.waitForWindow("未命名 - 流程设计器");
  ASSERT_TRUE(geometry) << display.windows();
  std::smatch parts;
  const std::regex numbers("(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)");
  ASSERT_TRUE(std::regex_match(*geometry, parts, numbers)) << *geometry;
  const int width = std::stoi(parts[1]), height = std::stoi(parts[2]);
  const int x = std::stoi(parts[3]), y = std::stoi(parts[4]);
  // 80 % of the screen is less than the window's own size (its button column and canvas)
  // here: it takes twice 720 pixels across, and as much of the height as the screen has.
  EXPECT_EQ(width, 1440);
  EXPECT_GE(x, 0);
  EXPECT_GE(y, 0);
  EXPECT_LE(y + height, 1200);
  EXPECT_GT(height, 1000);
}

TEST_F(DesignerProgram, HelpAndVersionNeedNoDisplay) {
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
  const program_run::ProgramRun version = program_run::run(FLOWDESIGNER_PATH, {"--version"}, noDisplay);
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string("flowdesigner ") + FLOW_VERSION + "\n");
  for (const char* option : {"--help", "-h"}) {
    const program_run::ProgramRun help = program_run::run(FLOWDESIGNER_PATH, {option}, noDisplay);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind("用法：flowdesigner", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos);
  }
}

TEST_F(DesignerProgram, WrongArgumentsAreRefusedBeforeAnyWindow) {
  const std::string offscreen = "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" + program_run::quoted((folder_ / "config").string()) + " ";
  const std::vector<std::vector<std::string>> wrong = {{"--no-such-option"}, {"a.PSR", "b.PSR"}};
  for (const auto& args : wrong) {
    const program_run::ProgramRun run = program_run::run(FLOWDESIGNER_PATH, args, offscreen);
    EXPECT_EQ(run.status, 1) << args.front();
    EXPECT_NE(run.err.find("flowdesigner: "), std::string::npos) << run.err;
  }
}

}  // namespace
