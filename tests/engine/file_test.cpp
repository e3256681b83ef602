// Drawing files: round trips, hand-written files, bad files and atomic saving.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/document.h"
#include "engine/properties.h"
#include "engine/psr_file.h"
#include "tests/engine/file_folder.h"

namespace {

namespace fs = std::filesystem;

using FileTest = FileFolderTest;

TEST_F(FileTest, EveryKindPropertyTextAndStackingSurvivesARoundTrip) {
  Run("create ellipse(band=detail x='-164' y='100' height='300' width='500' name=oval_1"
      " brush.hatch='6' brush.color='32768' pen.width='5' background.mode='2'"
      " background.color='65280' moveable=1 resizeable=1)");
  Run("create text(name=oval_1_text x=10 y=20 width=30 height=40 text='审批~r第二行'"
      " tag='描述: \"quoted\" it~'s ~~tilde~~ tab~tthere~nLF' font.face='宋体' font.height=-12"
      " font.weight=700 font.italic=1 font.underline=yes font.strikethrough=true"
      " font.charset=134 font.family=3 font.pitch=1 color=255 border=2 alignment=1"
      " height.autosize=yes background.color=553648127)");
  Run("create roundrectangle(name=rr_1 ellipseheight=36 ellipsewidth=41 x=1 y=2 width=3"
      " height=4 brush.color=8421376 background.color=33554432)");
  Run("create rectangle(name=r_1 x=5 y=6 width=7 height=8 brush.color=134217729 visible=0)");
  Run("create bitmap(name=p_1 filename='.\\img\\图.bmp' x=9 y=10 width=11 height=12)");
  Run("create line(name=line_1 x1=300 y1=150 x2=480 y2=150 tag='oval_1|r_1@0' pen.style=2"
      " pen.color=16711680 background.mode=0)");
  Run("create text(name=header_note band=header text='')");
  Run("sizing_grid.width=1857 sizing_grid.height=1528");
  canvas.SetPosition("oval_1", "", true);
  canvas.SetPosition("line_1", "", false);
  canvas.SetPosition("rr_1", "", false);
  canvas.InsertRow(0);

  std::string path = PathOf("drawing.psr");
  ASSERT_EQ(canvas.SaveAs(path), "");
  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(path), "");
  EXPECT_EQ(Everything(reopened), Everything(canvas));
  EXPECT_EQ(reopened.Describe("oval_1_text.text"), "审批\r第二行");
  EXPECT_EQ(reopened.Describe("oval_1_text.tag"),
            "描述: \"quoted\" it's ~tilde~ tab\tthere\nLF");
  EXPECT_EQ(reopened.DataObject(), "d_flow_design_draw");

  // Saving the reopened drawing writes the same file again.
  std::string again = PathOf("again.psr");
  ASSERT_EQ(reopened.SaveAs(again), "");
  EXPECT_EQ(ReadAll(again), ReadAll(path));
}

TEST_F(FileTest, FileStartsWithHeaderAndLayout) {
  Run("create text(name=t)");
  std::string path = PathOf("d.psr");
  ASSERT_EQ(canvas.SaveAs(path), "");
  std::string text = ReadAll(path);
  EXPECT_EQ(text.rfind("FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n", 0), 0u) << text;
  EXPECT_NE(text.find("\ncreate text(name=t "), std::string::npos);
  EXPECT_NE(text.find("\nrow\n"), std::string::npos);
}

TEST_F(FileTest, HandWrittenFileOpensAndStacksInFileOrder) {
  std::string path = Write("hand.psr",
                           "FLOWDESIGN PSR 1\r\n"
                           "layout d_flow_design_draw\r\n"
                           "\n"
                           "# two blocks, the second in front\n"
                           "create rectangle(name=r_1 x=0 y=0 width=100 height=100)\n"
                           "   create text(name=r_1_text x=10 y=10 width=50 height=50 text='hi')\n"
                           "row\n");
  ASSERT_EQ(canvas.SetDataObject(path), "");
  EXPECT_EQ(canvas.Describe("canvas.objects"), "dummy\tsizing_grid\tr_1\tr_1_text");
  EXPECT_EQ(canvas.RowCount(), 1);
  EXPECT_EQ(canvas.ObjectAt(20, 20), "r_1_text");
  EXPECT_EQ(canvas.Describe("sizing_grid.width"), "3500");
}

TEST_F(FileTest, ObjectsTheCallerLeavesOutAreNotWritten) {
  Run("create rectangle(name=keep_1 x=10 y=10 width=50 height=50)");
  Run("create line(name=mark_1 x1=0 y1=5 x2=500 y2=5)");
  Run("create text(name=keep_2 x=100 y=100 width=50 height=20 text='b')");
  const std::string path = PathOf("filtered.psr");
  auto marks = [](std::string_view name) { return name.rfind("mark_", 0) == 0; };
  ASSERT_EQ(canvas.SaveAs(path, marks), "");
  EXPECT_NE(canvas.Find("mark_1"), nullptr) << "saving leaves the canvas as it is";
  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(path), "");
  EXPECT_EQ(reopened.Describe("canvas.objects"), "dummy\tsizing_grid\tkeep_1\tkeep_2");
  // The layout's own objects are the file's frame: a filter cannot leave them out.
  ASSERT_EQ(canvas.SaveAs(path, [](std::string_view) { return true; }), "");
  ASSERT_EQ(reopened.SetDataObject(path), "");
  EXPECT_EQ(reopened.Describe("canvas.objects"), "dummy\tsizing_grid");
}

TEST_F(FileTest, DestroyedBackgroundStaysDestroyed) {
  Run("destroy sizing_grid");
  std::string path = PathOf("d.psr");
  ASSERT_EQ(canvas.SaveAs(path), "");
  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(path), "");
  EXPECT_EQ(reopened.Describe("canvas.objects"), "dummy");
}

struct BadFile {
  const char* label;
  std::string content;
  std::string expected;  // part of the error text
};

std::vector<BadFile> BadFiles() {
  const std::string head = "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";
  return {
      {"wrong_header", "FLOWDESIGN PSR\nlayout d_flow_design_draw\n", "line 1: not a drawing file"},
      {"version_zero", "FLOWDESIGN PSR 0\nlayout d_flow_design_draw\n", "line 1: not a drawing file"},
      {"newer_version", "FLOWDESIGN PSR 3\nlayout d_flow_design_draw\n", "line 1: a drawing file of version 3"},
      {"empty_file", "", "line 1:"},
      {"missing_layout", "FLOWDESIGN PSR 1\n", "line 2:"},
      {"header_without_line_end", "FLOWDESIGN PSR 1", "line 2:"},
      {"unknown_layout", "FLOWDESIGN PSR 1\nlayout d_other\n", "line 2:"},
      {"unknown_property",
       head + "create text(name=a)\n\n# note\ncreate text(name=b)\ncreate text(name=c foo=1)\n",
       "line 7: unknown property 'foo'"},
      {"duplicate_name", head + "create text(name=a)\ncreate text(name=a)\n", "line 4:"},
      {"malformed_line", head + "create text(name=a\n", "line 3:"},
      {"duplicate_stack_key", head + "create text(name=a stack=5)\ncreate text(name=b stack=5)\n",
       "line 4:"},
      {"stack_key_not_a_number", head + "create text(name=a x=1 stack=abc)\n",
       "line 3: invalid stacking key 'abc'"},
      {"stack_key_out_of_range", head + "create text(name=a stack=99999999999999999999)\n",
       "line 3: invalid stacking key"},
      {"stack_key_empty", head + "create text(name=a stack=)\n", "line 3: malformed"},
      {"not_utf8", head + "create text(name=a text='\xff\xfe')\n", "UTF-8"},
      {"stray_text", head + "row\nrows\n", "line 4:"},
  };
}

class BadFiles_ : public FileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles_, ClearErrorAndCanvasUnchanged) {
  Run("create text(name=keep text='mine')");
  std::string before = Everything(canvas);
  std::string path = Write("bad.psr", GetParam().content);
  std::string error = canvas.SetDataObject(path);
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  EXPECT_EQ(Everything(canvas), before);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFiles_, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FileTest, UnreadablePathsAreRefused) {
  std::string before = Everything(canvas);
  EXPECT_NE(canvas.SetDataObject(folder.string()), "") << "a folder is not a drawing";
  EXPECT_NE(canvas.SetDataObject(PathOf("missing.psr")), "");
  EXPECT_EQ(Everything(canvas), before);
}

TEST_F(FileTest, AFailedOpenOrSaveSaysWhatKindOfFailureItWas) {
  using Kind = engine::FileProblemKind;
  Run("create text(name=t)");
  const std::string blocker = Write("plain_file", "x");
  const std::string pipe = PathOf("pipe.psr");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  struct Case {
    const char* what;
    std::function<std::string()> act;
    Kind kind;
    std::size_t line = 0;
    int error_number = 0;
  };
  const Case cases[] = {
      {"a missing file", [&] { return canvas.SetDataObject(PathOf("missing.psr")); },
       Kind::NotFound},
      {"a folder opened", [&] { return canvas.SetDataObject(folder.string()); }, Kind::IsAFolder},
      {"a pipe opened", [&] { return canvas.SetDataObject(pipe); }, Kind::NotRegularFile},
      {"a device opened", [&] { return canvas.SetDataObject("/dev/null"); }, Kind::NotRegularFile},
      {"another header", [&] { return canvas.SetDataObject(Write("a.psr", "hello\n")); },
       Kind::NotADrawing},
      {"not UTF-8", [&] {
         return canvas.SetDataObject(Write("b.psr", "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n"
                                                    "create text(name=t text='\xff')\n"));
       },
       Kind::NotADrawing},
      {"a newer version", [&] {
         return canvas.SetDataObject(Write("n.psr", "FLOWDESIGN PSR 7\nlayout d_flow_design_draw\n"));
       },
       Kind::NewerFormat, 1},
      {"a refused line", [&] {
         return canvas.SetDataObject(Write("c.psr", "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n"
                                                    "row\ncreate text(name=t colour=1)\n"));
       },
       Kind::BadLine, 4},
      {"no file name", [&] { return canvas.SaveAs(""); }, Kind::NoFileName},
      {"a missing folder", [&] { return canvas.SaveAs(PathOf("no_such_dir/d.psr")); },
       Kind::FolderNotFound},
      {"under a regular file", [&] { return canvas.SaveAs(blocker + "/d.psr"); },
       Kind::FolderNotFound},
      {"onto a folder", [&] { return canvas.SaveAs(folder.string()); }, Kind::IsAFolder},
      {"onto a pipe", [&] { return canvas.SaveAs(pipe); }, Kind::NotRegularFile},
      {"a name too long for the system",
       [&] { return canvas.SaveAs(PathOf(std::string(300, 'n') + ".psr")); }, Kind::NameTooLong},
  };
  for (const Case& c : cases) {
    EXPECT_NE(c.act(), "") << c.what;
    const engine::FileProblem& problem = canvas.LastFileProblem();
    EXPECT_EQ(problem.kind, c.kind) << c.what;
    EXPECT_EQ(problem.line, c.line) << c.what;
    EXPECT_EQ(problem.error_number, c.error_number) << c.what;
    if (c.kind == Kind::BadLine) {
      EXPECT_NE(problem.reason.find("colour"), std::string::npos) << problem.reason;
    }
  }
  ASSERT_EQ(canvas.SaveAs(PathOf("fine.psr")), "");
  EXPECT_EQ(canvas.LastFileProblem().kind, Kind::None) << "a success leaves no problem behind";
  EXPECT_NE(canvas.SetDataObject(PathOf("missing.psr")), "");
  ASSERT_EQ(canvas.SetDataObject(PathOf("fine.psr")), "");
  EXPECT_EQ(canvas.LastFileProblem().kind, Kind::None);
}

TEST_F(FileTest, SaveIntoAMissingOrImpossibleFolderFails) {
  Run("create text(name=t)");
  std::string blocker = Write("plain_file", "x");
  EXPECT_NE(canvas.SaveAs(blocker + "/d.psr"), "") << "parent is a regular file";
  EXPECT_NE(canvas.SaveAs(PathOf("no_such_dir/d.psr")), "");
  EXPECT_NE(canvas.SaveAs(folder.string()), "") << "target is a folder";
  EXPECT_NE(canvas.SaveAs(""), "");
  EXPECT_EQ(ReadAll(blocker), "x");
}

TEST_F(FileTest, SaveReplacesAnExistingFileAndLeavesNoTemporary) {
  std::string path = Write("d.psr", "old content");
  Run("create text(name=t text='new')");
  ASSERT_EQ(canvas.SaveAs(path), "");
  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(path), "");
  EXPECT_EQ(reopened.Describe("t.text"), "new");
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder))
    entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"d.psr"});
}

TEST_F(FileTest, ReplacedFileKeepsItsPermissions) {
  std::string path = Write("private.psr", "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(canvas.SaveAs(path), "");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileTest, ADrawingNeedingMoreMemoryThanAllowedIsRefusedPartWay) {
  for (int i = 0; i < 2000; ++i)
    Run("create text(name=t" + std::to_string(i) + " text='" + std::to_string(i) +
        std::string(4096, 'a' + i % 26) + "')");
  const std::string path = PathOf("large.psr");
  ASSERT_EQ(canvas.SaveAs(path), "");
  engine::ReadOptions tight;
  tight.memoryBytes = 1 << 20;
  tight.pieceBytes = 64 << 10;
  engine::Document document;
  engine::FileProblem problem;
  const std::string error = engine::LoadDrawingFile(path, document, tight, &problem);
  EXPECT_EQ(problem.kind, engine::FileProblemKind::TooLarge) << error;
  EXPECT_NE(error.find("more memory"), std::string::npos) << error;
  EXPECT_LT(document.Count(), 1000u) << "the file was read on after the memory ran out";
  // With what the machine has free, the same file opens.
  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(path), "");
  EXPECT_EQ(Everything(reopened), Everything(canvas));
}

TEST_F(FileTest, GridLinesSentToTheBackKeepTheirPlace) {
  std::string text;
  for (int n = 1; n <= 75; ++n)
    text += " create line(name=grid_line" + std::to_string(n) + " x1=0 y1=" +
            std::to_string(n * 100) + " x2=3500 y2=" + std::to_string(n * 100) + ")";
  Run("create rectangle(name=r_1 x=0 y=0 width=500 height=500)");
  Run(text);
  for (int n = 1; n <= 75; ++n) canvas.SetPosition("grid_line" + std::to_string(n), "", false);
  std::string path = PathOf("grid.psr");
  ASSERT_EQ(canvas.SaveAs(path), "");
  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(path), "");
  EXPECT_EQ(Everything(reopened), Everything(canvas));
  EXPECT_EQ(reopened.StackingOrder().back()->name, "r_1");
}

}  // namespace

namespace {

TEST_F(FileTest, StackingKeysInAnyOrderAreSortedOnOpen) {
  std::string path = Write("keys.psr",
                           "FLOWDESIGN PSR 1\n"
                           "layout d_flow_design_draw\n"
                           "create rectangle(name=middle x=0 y=0 width=100 height=100 stack=5)\n"
                           "create rectangle(name=top x=0 y=0 width=100 height=100 stack=9)\n"
                           "create rectangle(name=bottom x=0 y=0 width=100 height=100 stack=-3)\n"
                           "create rectangle(name=after x=0 y=0 width=10 height=10)\n"
                           "row\n");
  ASSERT_EQ(canvas.SetDataObject(path), "");
  std::vector<std::string> order;
  for (const engine::Object* object : canvas.StackingOrder()) order.push_back(object->name);
  EXPECT_EQ(order, (std::vector<std::string>{"dummy", "sizing_grid", "bottom", "middle", "top",
                                             "after"}));
  EXPECT_EQ(canvas.ObjectAt(50, 50), "top");
  canvas.SetPosition("bottom", "", true);
  EXPECT_EQ(canvas.ObjectAt(50, 50), "bottom");
  Run("create text(name=newest x=0 y=0 width=100 height=100)");
  EXPECT_EQ(canvas.ObjectAt(50, 50), "newest");
}

TEST_F(FileTest, OpeningResetsRowsAndKeepsPointer) {
  Run("Canvas.Pointer='join1.cur'");
  canvas.InsertRow(0);
  std::string path = Write("one_row.psr",
                           "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\nrow\n");
  ASSERT_EQ(canvas.SetDataObject(path), "");
  EXPECT_EQ(canvas.RowCount(), 1);
  EXPECT_EQ(canvas.Pointer(), "join1.cur") << "the pointer belongs to the control";
}

}  // namespace

namespace {

TEST_F(FileTest, ManyShuffledStackingKeysComeOutInKeyOrder) {
  std::string text = "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";
  const int count = 40;
  for (int i = 0; i < count; ++i) {
    int key = (i * 17) % count;  // every key 0..39 once, out of order
    text += "create text(name=t" + std::to_string(i) + " stack=" + std::to_string(key) + ")\n";
  }
  ASSERT_EQ(canvas.SetDataObject(Write("shuffled.psr", text)), "");
  auto order = canvas.StackingOrder();
  ASSERT_EQ(order.size(), static_cast<std::size_t>(count + 2));
  EXPECT_EQ(order[0]->name, "dummy");
  EXPECT_EQ(order[1]->name, "sizing_grid");
  for (std::size_t i = 3; i < order.size(); ++i)
    EXPECT_LT(order[i - 1]->stack_key, order[i]->stack_key) << order[i]->name;
  EXPECT_EQ(order.back()->name, "t7");  // 7 * 17 % 40 == 39
}

}  // namespace
