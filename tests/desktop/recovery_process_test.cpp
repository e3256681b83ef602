// Crash recovery as a person meets it: the built designer runs as a process of its own on an
// X server of the test, is driven with the real mouse and keyboard (xdotool), is killed, and
// is started again.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "tests/desktop/desktop_session.h"
#include "tests/desktop/x_session.h"
#include "tests/support/test_folder.h"

namespace flow::desktop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "流程设计器";

// Pixels of the main window's workspace (4 window units are one pixel): the buttons'
// middles, and points of the canvas, which begins 94 pixels from the left. The workspace lies
// below the menu bar, one line of the menus' font high: a button is 29 pixels high, so a
// click at its middle lands on it for any menu bar from 11 to 39 pixels.
constexpr int kMenuBarPixels = 25;
struct Point {
  int x, y;
};
constexpr Point kNewTask{45, 17};      // 新建任务 cb_1
constexpr Point kNewJoin{45, 50};      // 新建流向 cb_2
constexpr Point kNewProcess{45, 81};   // 新建过程 cb_3
constexpr Point kSave{45, 320};        // 保存 cb_5
constexpr Point kExit{45, 441};        // 退出 cb_10
constexpr Point kEllipseAt{250, 120};
constexpr Point kRoundRectAt{500, 300};

// The text without its '#' lines.
std::string withoutComments(const std::string& text) {
  std::istringstream lines(text);
  std::string out;
  for (std::string line; std::getline(lines, line);)
    if (line.empty() || line[0] != '#') out += line + "\n";
  return out;
}

std::set<std::string> objectNames(const std::string& drawing) {
  std::set<std::string> names;
  const std::regex create(R"(create \w+\(name=(\w+) )");
  for (std::sregex_iterator it(drawing.begin(), drawing.end(), create), end; it != end; ++it)
    names.insert((*it)[1]);
  return names;
}

class RecoveryProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(display().empty()) << "Xvfb could not be started";
    ASSERT_FALSE(input().run({"version"}).empty()) << "xdotool is missing";
    // The display answers before any designer is started on it.
    ASSERT_FALSE(input().run({"getdisplaygeometry"}).empty()) << display() << " does not answer";
    fs::create_directories(root_ / "runtime");
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
  }

  const std::string& display() const { return server_.name(); }
  const Input& input() const { return input_; }

  fs::path folder() const { return root_ / "state" / "flowdesigner" / "recovery"; }
  std::vector<fs::path> copies() const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec))
      if (entry.path().extension() == ".PSR") found.push_back(entry.path());
    return found;
  }

  // Starts the designer and waits for its main window (and, when `windows` is 2, for the
  // question it asks at start as well). Answers the main window, or "" after 15 s.
  std::unique_ptr<x_session::Child> startDesigner(const std::string& autosaveSeconds,
                                                  int windows = 1,
                                                  const std::string& file = "") {
    std::vector<std::string> command{FLOWDESIGNER_PATH};
    if (!file.empty()) command.push_back(file);
    auto designer = std::make_unique<x_session::Child>(
        command,
        std::vector<std::string>{"DISPLAY=" + display(), "QT_QPA_PLATFORM=xcb",
                                 "XDG_STATE_HOME=" + (root_ / "state").string(),
                                 "FLOWDESIGNER_AUTOSAVE_SECONDS=" + autosaveSeconds,
                                 "HOME=" + root_.string(),
                                 "XDG_RUNTIME_DIR=" + (root_ / "runtime").string()});
    waitUntil([&] { return int(input().windowsOf(designer->pid(), kTitle).size()) >= windows; },
              30s);
    return designer;
  }
  std::string mainWindowOf(const x_session::Child& designer) const {
    const auto windows = input().windowsOf(designer.pid(), kTitle);
    return windows.empty() ? "" : windows.front();
  }
  void click(const std::string& window, Point at) const {
    input().click(window, at.x, at.y + kMenuBarPixels);
  }
  std::string noWindow() const {
    const bool answers = !input().run({"getdisplaygeometry"}).empty();
    return "the designer's window did not show; display " + display() +
           (answers ? " answers" : " no longer answers");
  }

  // Two blocks and a connector from the first to the second, with the buttons and the canvas.
  void drawTwoBlocksAndAConnector(const std::string& window) const {
    click(window, kNewTask);
    click(window, kEllipseAt);
    click(window, kNewProcess);
    click(window, kRoundRectAt);
    click(window, kNewJoin);
    click(window, {kEllipseAt.x + 20, kEllipseAt.y - 10});
    click(window, {kRoundRectAt.x + 20, kRoundRectAt.y + 10});
  }

  // Waits until a copy holds every name of `names`; answers its text.
  std::string waitForCopyHolding(const std::set<std::string>& names) const {
    std::string text;
    waitUntil(
        [&] {
          const auto found = copies();
          if (found.size() != 1) return false;
          text = program_run::readFile(found[0]);
          const auto held = objectNames(text);
          return std::includes(held.begin(), held.end(), names.begin(), names.end());
        },
        30s);
    return text;
  }

  flow::testing::TestFolder root_owner_{"flow_recovery_process"};
  fs::path root_ = root_owner_.path();
  x_session::Display server_{1280, 1024};
  Input input_{server_.name()};
};

TEST_F(RecoveryProcess, AKilledDesignersDrawingIsRecoveredOnTheNextStart) {
  auto designer = startDesigner("1");
  const std::string window = mainWindowOf(*designer);
  ASSERT_FALSE(window.empty()) << noWindow();
  drawTwoBlocksAndAConnector(window);
  const std::set<std::string> drawn = {"oval_1", "oval_1_text", "rr_1", "rr_1_text", "line_1"};
  const std::string copy = waitForCopyHolding(drawn);
  const std::set<std::string> held = objectNames(copy);
  ASSERT_TRUE(std::includes(held.begin(), held.end(), drawn.begin(), drawn.end())) << copy;
  EXPECT_NE(copy.find("tag='oval_1|rr_1@0'"), std::string::npos);

  designer->signal(SIGKILL);
  ASSERT_TRUE(designer->waitForExit(30s));

  // The next start asks; Return answers Yes, the default.
  auto next = startDesigner("1", 2);
  const std::string nextWindow = mainWindowOf(*next);
  ASSERT_EQ(input().windowsOf(next->pid(), kTitle).size(), 2u) << "no recovery question";
  input().key("Return");
  ASSERT_TRUE(waitUntil([&] { return input().windowsOf(next->pid(), kTitle).size() == 1; }, 30s));

  // 保存 asks for a file, as always for a drawing that was never saved.
  const fs::path saved = root_ / "recovered.PSR";
  click(nextWindow, kSave);
  ASSERT_TRUE(waitUntil([&] { return !input().windowsOf(next->pid(), "保存文件").empty(); }, 30s));
  input().type(saved.string());
  input().key("Return");
  ASSERT_TRUE(waitUntil([&] { return fs::exists(saved); }, 30s));
  // The recovered drawing is the drawing the copy held, object for object.
  EXPECT_EQ(program_run::readFile(saved), withoutComments(copy));
  EXPECT_TRUE(waitUntil([&] { return copies().empty(); }, 30s)) << "saved: the copy goes";

  click(nextWindow, kExit);
  const auto status = next->waitForExit(30s);
  ASSERT_TRUE(status) << "退出 did not end the designer";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_TRUE(fs::is_empty(folder()));  // neither copies nor locks are left
}

TEST_F(RecoveryProcess, SigtermWritesTheCopyAtOnceAndEndsTheDesigner) {
  auto designer = startDesigner("3600");  // no copy would be due for an hour
  const std::string window = mainWindowOf(*designer);
  ASSERT_FALSE(window.empty()) << noWindow();
  click(window, kNewTask);
  click(window, kEllipseAt);
  ASSERT_TRUE(copies().empty());

  designer->signal(SIGTERM);
  const auto status = designer->waitForExit(30s);
  ASSERT_TRUE(status) << "SIGTERM did not end the designer";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
  ASSERT_EQ(copies().size(), 1u);
  EXPECT_TRUE(objectNames(program_run::readFile(copies()[0])).count("oval_1"));

  // The next start asks; Esc answers No, which deletes the copy.
  auto next = startDesigner("3600", 2);
  ASSERT_EQ(input().windowsOf(next->pid(), kTitle).size(), 2u) << "no recovery question";
  input().key("Escape");
  ASSERT_TRUE(waitUntil([&] { return input().windowsOf(next->pid(), kTitle).size() == 1; }, 30s));
  EXPECT_TRUE(copies().empty());
  click(mainWindowOf(*next), kExit);  // nothing to save: no question
  ASSERT_TRUE(next->waitForExit(30s)) << "退出 did not end the designer";
  EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(RecoveryProcess, AFileNamedOnTheCommandLineOpensAfterTheRecoveryQuestion) {
  auto designer = startDesigner("3600");
  const std::string window = mainWindowOf(*designer);
  ASSERT_FALSE(window.empty()) << noWindow();
  click(window, kNewTask);
  click(window, kEllipseAt);
  designer->signal(SIGTERM);
  ASSERT_TRUE(designer->waitForExit(30s)) << "SIGTERM did not end the designer";
  ASSERT_EQ(copies().size(), 1u);

  const fs::path file = root_ / "季度审批.PSR";
  {
    engine::Canvas drawing;
    drawing.SetDataObject("d_flow_design_draw");
    drawing.InsertRow(0);
    ASSERT_EQ(drawing.Modify("create rectangle(band=detail x='100' y='100' width='500' "
                             "height='300' name=r_1 visible='1')"),
              "");
    ASSERT_EQ(drawing.SaveAs(file.string()), "");
  }

  // The recovery question comes first; Yes recovers the drawing, so the file named on the
  // command line is opened after it, with the question whether to save the recovered one.
  auto next = startDesigner("3600", 2, file.string());
  const std::string nextWindow = mainWindowOf(*next);
  const auto atStart = input().windowsOf(next->pid(), kTitle);
  ASSERT_EQ(atStart.size(), 2u) << "no recovery question";
  const std::string recoveryQuestion = atStart.front() == nextWindow ? atStart.back() : atStart.front();
  input().key("Return");
  std::string saveQuestion;
  ASSERT_TRUE(waitUntil(
      [&] {
        for (const std::string& id : input().windowsOf(next->pid(), kTitle))
          if (id != nextWindow && id != recoveryQuestion) saveQuestion = id;
        return !saveQuestion.empty();
      },
      30s))
      << "the file was not opened after the recovered drawing";
  input().key("n");  // 否: do not save the recovered drawing
  EXPECT_TRUE(waitUntil([&] { return !input().windowsOf(next->pid(), "季度审批.PSR - ").empty(); }, 30s))
      << "the named file is not the drawing shown";
  EXPECT_TRUE(waitUntil([&] { return copies().empty(); }, 30s)) << "discarded: the copy goes";

  click(nextWindow, kExit);  // the opened file is unchanged: no question
  ASSERT_TRUE(next->waitForExit(30s)) << "退出 did not end the designer";
}

TEST_F(RecoveryProcess, ASecondDesignerDoesNotOfferTheFirstOnesLiveCopy) {
  auto first = startDesigner("1");
  const std::string window = mainWindowOf(*first);
  ASSERT_FALSE(window.empty()) << noWindow();
  click(window, kNewTask);
  click(window, kEllipseAt);
  waitForCopyHolding({"oval_1"});
  ASSERT_EQ(copies().size(), 1u);

  // The file named on the command line opens once the copies have been looked at: when its
  // name is in the title, the second designer would have asked already.
  const fs::path file = root_ / "别的流程.PSR";
  {
    engine::Canvas drawing;
    drawing.SetDataObject("d_flow_design_draw");
    drawing.InsertRow(0);
    ASSERT_EQ(drawing.SaveAs(file.string()), "");
  }
  auto second = startDesigner("1", 1, file.string());
  ASSERT_FALSE(mainWindowOf(*second).empty());
  ASSERT_TRUE(waitUntil([&] { return !input().windowsOf(second->pid(), "别的流程.PSR - ").empty(); }, 30s))
      << "the second designer did not finish starting";
  EXPECT_EQ(input().windowsOf(second->pid(), kTitle).size(), 1u) << "it asked about the live copy";
  EXPECT_EQ(copies().size(), 1u);
}

}  // namespace
}  // namespace flow::desktop
