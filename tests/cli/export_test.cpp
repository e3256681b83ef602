// flowtool export run as a program: drawing files in, PNG and SVG pictures out, and clear
// failures for files it cannot open or pictures it cannot write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/cli/flowtool_run.h"

namespace {

namespace fs = std::filesystem;

using flowtool_run::readFile;
using flowtool_run::ToolRun;

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if !FLOWTOOL_HAS_EXPORT
    GTEST_SKIP() << "flowtool was built without the Qt user interface, so it cannot export";
#endif
    dir_ = fs::temp_directory_path() /
           ("flowtool_export_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  ToolRun exportFile(const fs::path& input, const fs::path& output) {
    return flowtool_run::flowtool({"export", input.string(), output.string()},
                                  "QT_QPA_PLATFORM=offscreen ");
  }

  fs::path write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  fs::path dir_;
};

// Width and height from the IHDR chunk of a PNG file; 0 x 0 when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto be32 = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {be32(16), be32(20)};
}

const char kHandWritten[] =
    "FLOWDESIGN PSR 1\n"
    "layout d_flow_design_draw\n"
    "sizing_grid.x=0 sizing_grid.width=1000 sizing_grid.height=800\n"
    "create ellipse(name=oval_1 x=100 y=100 width=530 height=270 brush.hatch=6 "
    "brush.color=32768)\n"
    "create text(name=oval_1_text x=188 y=145 width=353 height=180 text='开始' alignment=2)\n"
    "create rectangle(name=r_1 x=2000 y=1200 width=517 height=244 brush.hatch=6 "
    "brush.color=134217729)\n"
    "create line(name=line_1 x1=630 y1=235 x2=2000 y2=1300 tag='oval_1|r_1@0')\n"
    "row\n";

TEST_F(ExportTest, PngAndSvgShowTheWholeDrawing) {
  const fs::path input = write("flow.psr", kHandWritten);
  const fs::path png = dir_ / "flow.png";
  const ToolRun pngRun = exportFile(input, png);
  ASSERT_EQ(pngRun.status, 0) << pngRun.err;
  const auto [width, height] = pngSize(readFile(png));
  // The rectangle reaches 2517 x 1444 units: 630 x 361 pixels, plus a small margin.
  EXPECT_GE(width, 630u);
  EXPECT_GE(height, 361u);
  EXPECT_LE(width, 660u);
  EXPECT_LE(height, 390u);

  const fs::path svg = dir_ / "FLOW.SVG";  // the picture type is read case-insensitively
  const ToolRun svgRun = exportFile(input, svg);
  ASSERT_EQ(svgRun.status, 0) << svgRun.err;
  const std::string text = readFile(svg);
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height)),
            std::string::npos);
  EXPECT_NE(text.find("开始"), std::string::npos) << "captions are kept as text";
}

TEST_F(ExportTest, FileWithoutDataRowStillShowsItsDrawing) {
  std::string noRow = kHandWritten;
  noRow.erase(noRow.rfind("row\n"));
  const fs::path svg = dir_ / "flow.svg";
  const ToolRun run = exportFile(write("flow.psr", noRow), svg);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(readFile(svg).find("开始"), std::string::npos);
}

TEST_F(ExportTest, GridLinesAndHandlesOfOlderFilesAreLeftOut) {
  std::string withGrid = kHandWritten;
  withGrid.insert(withGrid.rfind("row\n"),
                  "create line(name=grid_line1 x1=19 y1=3900 x2=3500 y2=3900 pen.color=0)\n"
                  "create line(name=grid_line2 x1=3400 y1=18 x2=3400 y2=4000 pen.color=0)\n"
                  "create text(name=resize_rb x=3300 y=3300 width=12 height=12 "
                  "background.mode=2 background.color=0)\n");
  const fs::path plain = dir_ / "plain.png", gridded = dir_ / "gridded.png";
  ASSERT_EQ(exportFile(write("plain.psr", kHandWritten), plain).status, 0);
  const ToolRun run = exportFile(write("gridded.psr", withGrid), gridded);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(pngSize(readFile(gridded)), pngSize(readFile(plain)))
      << "the picture reaches as far as the drawing, not as the grid";
  EXPECT_TRUE(readFile(gridded) == readFile(plain)) << "the pictures differ";
}

TEST_F(ExportTest, FailuresExitWithStatusOneAndSayWhy) {
  const fs::path good = write("flow.psr", kHandWritten);
  struct Case {
    const char* what;
    fs::path input, output;
    const char* mentioned;  // part of the message on stderr
  };
  const Case cases[] = {
      {"missing file", dir_ / "missing.psr", dir_ / "out.png", "missing.psr"},
      {"a layout's name is taken as a file name", "d_flow_design_draw", dir_ / "out.png",
       "d_flow_design_draw"},
      {"an empty name is no file", "", dir_ / "out.png", "cannot open"},
      {"not a drawing file", write("bad.psr", "hello\n"), dir_ / "out.png", "bad.psr"},
      {"unknown picture type", good, dir_ / "out.bmpx", ".bmpx"},
      {"unwritable picture", good, dir_ / "no" / "such" / "dir" / "out.png", "out.png"},
      {"picture too large",
       write("far.psr", "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n"
                        "create rectangle(name=r_1 x=2000000000 y=0 width=100 height=100)\nrow\n"),
       dir_ / "far.svg", "too large"},
  };
  for (const Case& c : cases) {
    const ToolRun run = exportFile(c.input, c.output);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.err.find("flowtool export:"), std::string::npos) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.mentioned), std::string::npos) << c.what << ": " << run.err;
    EXPECT_FALSE(fs::exists(c.output)) << c.what;
  }
}

TEST_F(ExportTest, WrongArgumentsShowTheUsage) {
  const ToolRun run = flowtool_run::flowtool({"export", "only-one"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("usage"), std::string::npos);
}

}  // namespace
