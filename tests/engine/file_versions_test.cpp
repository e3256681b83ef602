// The versions of the drawing file. A drawing that uses only what the first version holds is
// written exactly as before; a diamond or a label makes the file name the second version in
// its first line, the one line a program of the first version reads before it refuses the
// file. This program reads both, and refuses a newer one saying so.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_format.h"
#include "engine/psr_file.h"
#include "tests/engine/file_folder.h"

namespace {

namespace fs = std::filesystem;

using FileVersions = FileFolderTest;

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Every property of every object, in stacking order.
std::string Everything(const engine::Canvas& canvas) {
  std::string all = canvas.Describe("canvas.objects") + "\n";
  for (const engine::Object* object : canvas.StackingOrder()) {
    for (int i = 0; i < static_cast<int>(engine::PropId::Count); ++i)
      all += engine::GetProp(*object, static_cast<engine::PropId>(i)) + "|";
    all += "\n";
  }
  return all;
}

// Files the designer saved before the second version existed: the recorded sessions' drawings.
TEST_F(FileVersions, DrawingsOfTheFirstVersionSaveAgainByteForByte) {
  const fs::path sessions = fs::path(FLOW_TEST_DATA).parent_path() / "replay" / "sessions";
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(sessions)) {
    if (entry.path().extension() != ".PSR") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    engine::Canvas opened;
    ASSERT_EQ(opened.SetDataObject(entry.path().string()), "");
    const std::string saved = PathOf("again.psr");
    ASSERT_EQ(opened.SaveAs(saved), "");
    const std::string before = ReadAll(entry.path().string()), after = ReadAll(saved);
    EXPECT_EQ(FirstLine(after), "FLOWDESIGN PSR 1");
    EXPECT_TRUE(after == before) << "the file changed at byte "
                                 << std::mismatch(after.begin(), after.end(), before.begin(), before.end()).first - after.begin();
  }
  EXPECT_GE(files, 10);
}

TEST_F(FileVersions, WhatADrawingUsesDecidesTheVersionItsFirstLineNames) {
  struct Case {
    const char* what;
    std::vector<std::string> commands;
    const char* first_line;
  };
  const Case cases[] = {
      {"blocks and a connector of the first version",
       {"create ellipse(name=oval_1 x=0 y=0 width=500 height=300)",
        "create line(name=line_1 x1=0 y1=0 x2=9 y2=9 tag='oval_1|oval_1@0')"},
       "FLOWDESIGN PSR 1"},
      {"a diamond", {"create diamond(name=dec_1 x=0 y=0 width=500 height=300)"}, "FLOWDESIGN PSR 2"},
      {"a labelled line",
       {"create line(name=line_1 x1=0 y1=0 x2=9 y2=9 tag='a|b@0')", "line_1.label='同意'"},
       "FLOWDESIGN PSR 2"},
      {"a label given and taken away again",
       {"create line(name=line_1 x1=0 y1=0 x2=9 y2=9 tag='a|b@0' label='同意')", "line_1.label=''"},
       "FLOWDESIGN PSR 1"},
      {"a label on the layout's own background", {"sizing_grid.label='x'"}, "FLOWDESIGN PSR 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Canvas drawing;
    ASSERT_EQ(drawing.SetDataObject("d_flow_design_draw"), "");
    for (const std::string& command : c.commands) ASSERT_EQ(drawing.Modify(command), "") << command;
    const std::string path = PathOf("drawing.psr");
    ASSERT_EQ(drawing.SaveAs(path), "");
    const std::string text = ReadAll(path);
    EXPECT_EQ(FirstLine(text), c.first_line);
    // A property of the second version is written only where it is used.
    EXPECT_EQ(text.find("label=") != std::string::npos, drawing.Describe("line_1.label") == "同意" ||
                                                             drawing.Describe("sizing_grid.label") == "x");
  }
}

TEST_F(FileVersions, ASecondVersionDrawingComesBackWholeAndSavesTheSameAgain) {
  Run("create diamond(band=detail x='100' y='200' height='300' width='500'  name=dec_1"
      " visible='1' resizeable=1 moveable=1 brush.hatch='6' brush.color='10086143' pen.width='5')");
  Run("create text(name=dec_1_text x=225 y=275 width=250 height=150 text='部门经理~r审批')");
  Run("create line(name=line_1 x1=600 y1=350 x2=880 y2=350 tag='dec_1|r_2@0'"
      " label='同意 it~'s ~~ \"q\"~r第二行~n三')");
  Run("create line(name=line_1h x1=880 y1=350 x2=900 y2=350 tag='dec_1|r_2@0')");
  Run("sizing_grid.label='背景'");
  const std::string path = PathOf("decision.psr");
  ASSERT_EQ(canvas.SaveAs(path), "");
  EXPECT_EQ(FirstLine(ReadAll(path)), "FLOWDESIGN PSR 2");

  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(path), "");
  EXPECT_EQ(Everything(reopened), Everything(canvas));
  EXPECT_EQ(reopened.Describe("dec_1.type"), "diamond");
  EXPECT_EQ(reopened.Describe("line_1.label"), "同意 it's ~ \"q\"\r第二行\n三");
  EXPECT_EQ(reopened.Describe("line_1h.label"), "");
  const std::string again = PathOf("again.psr");
  ASSERT_EQ(reopened.SaveAs(again), "");
  EXPECT_EQ(ReadAll(again), ReadAll(path));
}

// A file of a megabyte or more is read on several threads, which must read a later
// version's properties as one thread does.
TEST_F(FileVersions, ALargeSecondVersionDrawingReadsTheSameOnSeveralThreads) {
  for (int i = 1; i <= 2500; ++i) {
    const std::string n = std::to_string(i);
    Run("create diamond(name=dec_" + n + " x=" + n + " y=0 width=500 height=300)");
    Run("create line(name=line_" + n + " x1=0 y1=0 x2=9 y2=9 tag='dec_" + n + "|dec_1@0'" +
        (i % 3 ? " label='条件 " + n + "'" : "") + ")");
  }
  const std::string path = PathOf("large.psr");
  ASSERT_EQ(canvas.SaveAs(path), "");
  ASSERT_GE(fs::file_size(path), 1u << 20);
  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(path), "");
  EXPECT_EQ(reopened.Describe("line_2500.label"), "条件 2500");
  EXPECT_EQ(reopened.Describe("line_2499.label"), "");
  EXPECT_EQ(Everything(reopened), Everything(canvas));
  for (unsigned threads : {1u, 4u}) {
    engine::ReadOptions options;
    options.threads = threads;
    engine::Document document;
    ASSERT_EQ(engine::LoadDrawingFile(path, document, options), "") << threads;
    EXPECT_EQ(engine::WriteDrawing(document), ReadAll(path)) << threads << " threads";
  }
}

TEST(FileVersionHeaders, AFirstLineNamesItsVersionOrNone) {
  struct Case {
    const char* line;
    int version;
  };
  const Case cases[] = {
      {"FLOWDESIGN PSR 1", 1},   {"FLOWDESIGN PSR 2", 2},    {"FLOWDESIGN PSR 12", 12},
      {"FLOWDESIGN PSR 0", 0},   {"FLOWDESIGN PSR 01", 0},   {"FLOWDESIGN PSR -1", 0},
      {"FLOWDESIGN PSR", 0},     {"FLOWDESIGN PSR ", 0},     {"FLOWDESIGN PSR 2 ", 0},
      {"flowdesign psr 1", 0},   {"FLOWDESIGN PSR 1234567", 0}, {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::PsrHeaderVersion(c.line), c.version) << c.line;
  EXPECT_EQ(engine::PsrHeaderVersion(engine::PsrHeader(engine::kNewestFileFormat)), engine::kNewestFileFormat);
}

}  // namespace
