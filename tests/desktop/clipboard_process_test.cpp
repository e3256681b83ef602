// The clipboard between programs on an X display of the test's own: blocks copied in one
// designer are pasted in another, read as pictures by a program that is no designer, and
// pasted again after the designer that copied them has ended.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QSvgRenderer>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/canvas.h"
#include "tests/desktop/desktop_session.h"
#include "tests/desktop/x_session.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using flow::desktop::Input;
using flow::desktop::waitUntil;

class ClipboardProcesses : public ::testing::Test {
 protected:
  ClipboardProcesses() {
    fs::create_directories(folder_ / "config");
    fs::create_directories(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  }

  // A drawing of `commands` saved as `name` in the test's folder.
  std::string drawing(const std::string& name, const std::string& commands) {
    engine::Canvas canvas;
    canvas.SetDataObject("d_flow_design_draw");
    canvas.InsertRow(0);
    EXPECT_EQ(canvas.Modify(commands), "");
    const std::string path = (folder_ / name).string();
    EXPECT_EQ(canvas.SaveAs(path), "");
    return path;
  }

  // Two ellipses named 审批 and 归档, the first joined to the second.
  static std::string twoBlocksAndAConnector() {
    std::string commands;
    for (const auto& [name, x, caption] : {std::tuple{"oval_1", 200, "审批"}, std::tuple{"oval_2", 1200, "归档"}}) {
      const std::string at = std::to_string(x);
      commands += std::string("create ellipse(band=detail name=") + name + " x='" + at +
                  "' y='200' width='600' height='300' moveable=1 resizeable=1 brush.hatch='6' "
                  "brush.color='255' pen.width='5') create text(band=detail name=" + name +
                  "_text x='" + std::to_string(x + 100) + "' y='250' width='400' height='200' text='" +
                  caption + "' alignment='2' moveable=1 background.mode='1') ";
    }
    const std::string tag = " tag='oval_1|oval_2@0' pen.width='1')";
    commands += "create line(band=detail name=line_1 x1='800' y1='350' x2='1180' y2='350'" + tag +
                " create line(band=detail name=line_1h x1='1180' y1='350' x2='1200' y2='350'" + tag +
                " create line(band=detail name=line_1i x1='1165' y1='335' x2='1200' y2='350'" + tag +
                " create line(band=detail name=line_1j x1='1165' y1='365' x2='1200' y2='350'" + tag;
    return commands;
  }

  // A program on the display, with settings and the session's runtime folder of the test's
  // own (where a designer keeps its last copy).
  std::unique_ptr<x_session::Child> start(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<x_session::Child>(
        argv, std::vector<std::string>{"DISPLAY=" + display_.name(), "QT_QPA_PLATFORM=xcb",
                                       "XDG_CONFIG_HOME=" + (folder_ / "config").string(),
                                       "XDG_STATE_HOME=" + (folder_ / "state").string(),
                                       "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string()});
  }
  std::string windowOf(const x_session::Child& program, const std::string& title) {
    std::vector<std::string> found;
    waitUntil([&] { return !(found = input_.windowsOf(program.pid(), title)).empty(); }, 10s);
    return found.empty() ? std::string() : found.front();
  }
  // How many times `part` stands in the file.
  static int count(const std::string& file, const std::string& part) {
    const std::string text = program_run::readFile(file);
    int n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
  }

  flow::testing::TestFolder folder_owner_{"clipboard_processes"};
  fs::path folder_ = folder_owner_.path();
  x_session::Display display_{1280, 1024};
  Input input_{display_.name()};
};

TEST_F(ClipboardProcesses, ACopyReachesAnotherDesignerAnotherProgramAndOutlivesItsDesigner) {
  ASSERT_FALSE(display_.name().empty()) << "no X server";
  const std::string source = drawing("来源.PSR", twoBlocksAndAConnector());
  const std::string target = drawing("目标.PSR", "");
  auto copying = start(FLOWDESIGNER_PATH, {source});
  const std::string copyWindow = windowOf(*copying, "来源.PSR - 流程设计器");
  ASSERT_FALSE(copyWindow.empty()) << display_.windows();
  input_.click(copyWindow, 600, 600);  // the empty canvas: the window has the keyboard
  input_.key("ctrl+a");
  input_.key("ctrl+c");

  // A program of no designer's finds the copy as a PNG and an SVG picture.
  const fs::path read = folder_ / "read";
  fs::create_directories(read);
  auto reader = start(CLIPBOARD_READER_PATH, {read.string()});
  const auto status = reader->waitForExit(15s);
  ASSERT_TRUE(status) << "the reader did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << program_run::readFile(read / "formats.txt");
  const std::string png = program_run::readFile(read / "clipboard.png");
  const QImage picture = QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
  ASSERT_FALSE(picture.isNull());
  // Two blocks side by side and the arrow between them: wider than high.
  EXPECT_GT(picture.width(), 2 * picture.height());
  const std::string svg = program_run::readFile(read / "clipboard.svg");
  EXPECT_TRUE(QSvgRenderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size()))).isValid());
  EXPECT_NE(svg.find("审批"), std::string::npos);

  // Another designer pastes it at the pointer, and Ctrl+S saves it to its own file.
  auto pasting = start(FLOWDESIGNER_PATH, {target});
  const std::string pasteWindow = windowOf(*pasting, "目标.PSR - 流程设计器");
  ASSERT_FALSE(pasteWindow.empty()) << display_.windows();
  input_.click(pasteWindow, 400, 400);
  input_.key("ctrl+v");
  input_.key("ctrl+s");
  ASSERT_TRUE(waitUntil([&] { return count(target, "create ellipse(") == 2; }, 10s))
      << program_run::readFile(target);
  EXPECT_EQ(count(target, "text='审批'"), 1);
  EXPECT_EQ(count(target, "tag='oval_1|oval_2@0'"), 4) << "the connector joins the pasted blocks";

  // The copying designer ends, and the X clipboard with it: the copy it kept is pasted.
  copying->stop();
  input_.click(pasteWindow, 500, 700);
  input_.key("ctrl+v");
  input_.key("ctrl+s");
  EXPECT_TRUE(waitUntil([&] { return count(target, "create ellipse(") == 4; }, 10s))
      << program_run::readFile(target);
  EXPECT_EQ(count(target, "tag='oval_3|oval_4@0'"), 4);
  pasting->stop();
}

}  // namespace
