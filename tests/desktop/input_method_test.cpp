// Typing on the canvas with a real input method: the designer on a display of its own, fcitx5
// running there on a session bus of the test's own with a profile in the test's folder, and
// keys typed with xdotool as a person types them. fcitx5's quick phrase spells "shenpi" in
// the editor as a preedit and commits 审批 for it; plain keys pass through it. The names reach
// the file the designer saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/canvas.h"
#include "tests/desktop/desktop_session.h"
#include "tests/desktop/x_session.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool installed(const std::string& program) {
  return program_run::run("sh", {"-c", "command -v " + program}).status == 0;
}

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

class RealInputMethod : public ::testing::Test {
 protected:
  RealInputMethod()
      : folder_(fs::temp_directory_path() / ("input_method_" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    // The input method's profile: the US keyboard, with quick phrase on ';' and two phrases.
    write(folder_ / "config/fcitx5/profile",
          "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=keyboard-us\n\n"
          "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n[GroupOrder]\n0=Default\n");
    write(folder_ / "config/fcitx5/conf/quickphrase.conf", "[TriggerKey]\n0=semicolon\n");
    write(folder_ / "data/fcitx5/data/quickphrase.d/test.mb", "shenpi 审批\nguidang 归档\n");
  }
  ~RealInputMethod() override { fs::remove_all(folder_); }

  std::vector<std::string> environment(const x_session::Display& display) const {
    return {"DISPLAY=" + display.name(),
            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder_ / "runtime/bus").string(),
            "XDG_CONFIG_HOME=" + (folder_ / "config").string(),
            "XDG_DATA_HOME=" + (folder_ / "data").string(),
            "XDG_STATE_HOME=" + (folder_ / "state").string(),
            "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(),
            "HOME=" + folder_.string()};
  }

  // Whether fcitx5 answers on the test's bus.
  bool inputMethodRuns(const x_session::Display& display) const {
    std::string variables;
    for (const std::string& variable : environment(display)) {
      const std::size_t is = variable.find('=');
      variables += variable.substr(0, is + 1) + program_run::quoted(variable.substr(is + 1)) + " ";
    }
    // It answers its state (0 while no window has the focus), or fails without an answer.
    return program_run::run("sh", {"-c", variables + "fcitx5-remote"}).status == 0;
  }

  // A drawing of two ellipses, oval_1 at 100,100 and oval_2 at 100,600 (500 x 300 each), with
  // their captions.
  std::string drawing() const {
    engine::Canvas canvas;
    canvas.SetDataObject("d_flow_design_draw");
    canvas.InsertRow(0);
    for (int i : {1, 2}) {
      const std::string n = std::to_string(i), y = std::to_string(100 + 500 * (i - 1));
      EXPECT_EQ(canvas.Modify("create ellipse(band=detail x='100' y='" + y + "' width='500' height='300' "
                              "name=oval_" + n + " visible='1' brush.hatch='6' brush.color='32768')"), "");
      EXPECT_EQ(canvas.Modify("create text(band=detail x='183' y='" + std::to_string(150 + 500 * (i - 1)) +
                              "' width='334' height='200' name=oval_" + n + "_text text='none' "
                              "alignment='2' font.face='Arial' font.height='-10' moveable=1)"), "");
    }
    const std::string path = (folder_ / "审批.PSR").string();
    EXPECT_EQ(canvas.SaveAs(path), "");
    return path;
  }

  fs::path folder_;
};

TEST_F(RealInputMethod, QuickPhraseAndPlainKeysNameBlocksThroughFcitx5) {
  for (const char* program : {"fcitx5", "fcitx5-remote", "dbus-daemon", "Xvfb", "xdotool"})
    if (!installed(program)) GTEST_SKIP() << program << " is not installed (scripts/setup.sh installs it)";
  const x_session::Display display(1024, 768);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  const std::vector<std::string> env = environment(display);
  // A bus that starts no service of its own: only the fcitx5 started here answers on it.
  write(folder_ / "bus.conf",
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
        "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type>"
        "<listen>unix:path=" + (folder_ / "runtime/bus").string() + "</listen><auth>EXTERNAL</auth>"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
  x_session::Child bus({"dbus-daemon", "--nofork", "--config-file=" + (folder_ / "bus.conf").string()}, env);
  ASSERT_TRUE(flow::desktop::waitUntil([&] { return fs::exists(folder_ / "runtime/bus"); }, 5s));
  x_session::Child fcitx({"fcitx5", "--verbose=*=0", "--disable=all",
                         "--enable=dbus,dbusfrontend,xcb,quickphrase,keyboard"}, env);
  ASSERT_TRUE(flow::desktop::waitUntil([&] { return inputMethodRuns(display); }, 10s))
      << "fcitx5 did not come up on the test's bus";

  const std::string file = drawing();
  std::vector<std::string> designerEnv = env;
  designerEnv.push_back("QT_QPA_PLATFORM=xcb");
  designerEnv.push_back("QT_IM_MODULE=fcitx");
  x_session::Child designer({FLOWDESIGNER_PATH, file}, designerEnv);
  ASSERT_TRUE(display.waitForWindow("审批.PSR - 流程设计器")) << display.windows();
  const flow::desktop::Input input(display.name());
  std::vector<std::string> windows;
  ASSERT_TRUE(flow::desktop::waitUntil([&] {
    windows = input.windowsOf(designer.pid(), "流程设计器");
    return !windows.empty();
  }, 5s));
  const std::string window = windows.front();
  // The input method meets the window once it has the focus.
  std::this_thread::sleep_for(1s);

  // The canvas begins 375 units (94 pixels) from the window's left; the captions' middles are
  // at 350,250 and 350,750 units.
  input.click(window, 94 + 88, 63);
  input.type(";shenpi");
  input.key("space");
  input.key("Return");
  input.click(window, 94 + 88, 188);
  input.type("abc");
  input.key("Return");
  const auto saved = fs::last_write_time(file);
  input.key("ctrl+s");
  ASSERT_TRUE(flow::desktop::waitUntil([&] { return fs::last_write_time(file) != saved; }, 5s))
      << "the drawing was not saved";

  engine::Canvas opened;
  ASSERT_EQ(opened.SetDataObject(file), "");
  ASSERT_NE(opened.Find("oval_1_text"), nullptr);
  EXPECT_EQ(opened.Find("oval_1_text")->text, "审批");
  EXPECT_EQ(opened.Find("oval_2_text")->text, "abc");
}

}  // namespace
