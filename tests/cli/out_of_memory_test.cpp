// flowtool given less memory than a drawing needs: every command says so in Chinese and ends
// with status 1, never with an abort, and the file it was to write is left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/flowtool_run.h"

namespace {

namespace fs = std::filesystem;
using flowtool_run::flowtool;
using flowtool_run::readFile;
using flowtool_run::ToolRun;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A drawing of `blocks` captioned blocks in a grid, each joined to the next by a connector of
// four segments, as the designer draws them.
void writeDrawing(const fs::path& path, int blocks) {
  std::ofstream out(path, std::ios::binary);
  out << "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";
  for (int i = 1; i <= blocks; ++i) {
    const int x = (i % 100) * 640, y = (i / 100) * 400;
    const std::string name = (i % 2 ? "oval_" : "r_") + std::to_string(i);
    out << "create " << (i % 2 ? "ellipse" : "rectangle") << "(name=" << name << " x=" << x
        << " y=" << y << " width=520 height=240 brush.hatch=6 brush.color=16444641)\n"
        << "create text(name=" << name << "_text x=" << x + 60 << " y=" << y + 40
        << " width=400 height=160 text='任务" << i << "' alignment=2)\n";
  }
  for (int i = 1; i < blocks; ++i) {
    const int x = (i % 100) * 640 + 520, y = (i / 100) * 400 + 120;
    const std::string from = (i % 2 ? "oval_" : "r_") + std::to_string(i);
    const std::string to = ((i + 1) % 2 ? "oval_" : "r_") + std::to_string(i + 1);
    for (const char* leg : {"", "h", "i", "j"})
      out << "create line(name=line_" << i << leg << " x1=" << x << " y1=" << y << " x2="
          << x + 100 << " y2=" << y << " tag='" << from << "|" << to << "@0')\n";
  }
  out << "row\n";
}

class OutOfMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' own memory does not keep to a data limit";
    dir_ = fs::temp_directory_path() / ("flowtool_memory_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    writeDrawing(dir_ / "small.psr", 3);
    writeDrawing(dir_ / "large.psr", 40000);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // flowtool with `args` in a process whose data may not grow beyond `kibibytes`.
  static ToolRun limited(int kibibytes, const std::vector<std::string>& args) {
    return flowtool(args, "ulimit -d " + std::to_string(kibibytes) + " && QT_QPA_PLATFORM=offscreen ");
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(OutOfMemoryTest, EveryCommandSaysSoEndsWithOneAndLeavesItsFile) {
  struct Case {
    const char* what;
    int kibibytes;  // enough for the command on a small drawing, not on the large one
    std::vector<std::string> args;  // FILE stands for the drawing
    std::string output;             // the file the command writes ("" for standard output)
  };
  const std::vector<Case> cases = {
      {"flow data", 16 * 1024, {"flowdata", "FILE"}, ""},
      {"the check", 16 * 1024, {"check", "FILE"}, ""},
      {"BPMN", 16 * 1024, {"export", "FILE", "out.bpmn"}, "out.bpmn"},
      {"SVG", 16 * 1024, {"export", "FILE", "out.svg"}, "out.svg"},
      {"PNG", 24 * 1024, {"export", "FILE", "out.png"}, "out.png"},
      {"JPEG", 24 * 1024, {"export", "FILE", "out.jpg"}, "out.jpg"},
      {"PDF", 64 * 1024, {"export", "FILE", "out.pdf"}, "out.pdf"},
  };
  const std::string before = "what was there before";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto argsFor = [&](const std::string& drawing) {
      std::vector<std::string> args;
      for (const std::string& arg : c.args)
        args.push_back(arg == "FILE" ? path(drawing) : arg.rfind("out.", 0) == 0 ? path(arg) : arg);
      return args;
    };
    // The limit leaves room to start and to finish a small drawing: the failure below is the
    // large drawing's.
    const ToolRun small = limited(c.kibibytes, argsFor("small.psr"));
    ASSERT_EQ(small.status, 0) << small.err;
    if (!c.output.empty()) std::ofstream(path(c.output), std::ios::binary) << before;

    const ToolRun large = limited(c.kibibytes, argsFor("large.psr"));
    EXPECT_EQ(large.status, 1) << large.err;
    EXPECT_NE(large.err.find("内存不足"), std::string::npos) << large.err;
    EXPECT_EQ(large.err.find("terminate"), std::string::npos) << large.err;
    if (!c.output.empty()) {
      EXPECT_EQ(readFile(path(c.output)), before);
    }
  }
  // Nothing half-written is left beside the outputs.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"large.psr", "out.bpmn", "out.jpg", "out.pdf",
                                            "out.png", "out.svg", "small.psr"}));
}

}  // namespace
