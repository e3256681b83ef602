// What a drawing takes in memory, by the document's own count: a typical drawing stays within
// 200 bytes an object, values repeated over many objects are held once, and objects that share
// a look or a text still change one at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/document.h"
#include "engine/lean_drawing.h"
#include "engine/psr_file.h"
#include "engine/snapshot.h"
#include "tests/engine/file_folder.h"

namespace {

using HeldBytes = FileFolderTest;

// The text of a drawing as the designer draws one: `blocks` captioned blocks in a grid, each
// joined to the next by a connector of four segments that carry the connector's tag.
std::string TypicalDrawing(int blocks) {
  std::string text = "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";
  auto nameOf = [](int i) { return (i % 2 ? "oval_" : "r_") + std::to_string(i); };
  for (int i = 1; i <= blocks; ++i) {
    const std::string x = std::to_string((i % 100) * 640), y = std::to_string((i / 100) * 400);
    text += "create " + std::string(i % 2 ? "ellipse" : "rectangle") + "(name=" + nameOf(i) +
            " x=" + x + " y=" + y + " width=520 height=240 brush.hatch=6 brush.color=16444641" +
            " pen.width=5 moveable=1 resizeable=1)\n";
    text += "create text(name=" + nameOf(i) + "_text x=" + x + " y=" + y +
            " width=400 height=160 text='任务" + std::to_string(i) +
            "' alignment=2 font.face='Arial' background.mode=1 moveable=1)\n";
  }
  for (int i = 1; i < blocks; ++i) {
    const std::string tag = nameOf(i) + "|" + nameOf(i + 1) + "@0";
    for (const char* leg : {"", "h", "i", "j"})
      text += "create line(name=line_" + std::to_string(i) + leg + " x1=" +
              std::to_string(i * 10) + " y1=5 x2=" + std::to_string(i * 10 + 90) + " y2=5 tag='" +
              tag + "' pen.width=1 pen.color=0)\n";
  }
  return text + "row\n";
}

TEST_F(HeldBytes, ATypicalDrawingOpenedFromItsSavedFileTakesAtMost200BytesAnObject) {
  engine::Document written;
  ASSERT_EQ(engine::ReadDrawing(TypicalDrawing(3000), written), "");
  const std::string path = PathOf("typical.psr");
  ASSERT_EQ(engine::SaveDrawingFile(written, path), "");
  engine::Document opened;
  ASSERT_EQ(engine::LoadDrawingFile(path, opened), "");
  ASSERT_EQ(opened.Count(), 6u * 3000 - 4 + 2);
  engine::Box extent;
  ASSERT_TRUE(opened.PaintedExtent(extent));  // as the designer's first paint: the spatial index too
  EXPECT_LE(opened.HeldBytes(), 200 * opened.Count()) << opened.HeldBytes() / opened.Count();
}

// Room for a file's objects is made from a guess at its first piece. Here its first lines,
// blocks in a long (shared) font, are far longer than the many connector segments after them:
// a reading in small pieces guesses too few objects, and one piece holding the whole file too
// many. Whatever was guessed, the drawing read holds what its objects need, in the document
// and in the lean reading alike.
TEST_F(HeldBytes, WhatADrawingHoldsDependsNotOnHowItsFileWasReadInPieces) {
  const std::string path = PathOf("blocks_first.psr");
  const int blocks = 1000, segments = 20000;
  {
    std::ofstream out(path, std::ios::binary);
    out << "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";
    const std::string font(300, 'F');
    for (int i = 0; i < blocks; ++i)
      out << "create rectangle(name=r_" << i << " x=" << i * 640 << " y=0 width=520 height=240)\n"
          << "create text(name=r_" << i << "_text x=" << i * 640 << " y=40 width=400 height=160"
          << " text='任务" << i << "' font.face='" << font << "')\n";
    for (int i = 0; i < segments; ++i) out << "create line(name=line_" << i << " tag='r_1|r_2@0')\n";
    out << "row\n";
  }
  const std::size_t pieces[] = {4096, 65536, std::size_t{16} << 20};
  std::vector<std::size_t> document_bytes, lean_bytes;
  for (const std::size_t piece : pieces) {
    engine::ReadOptions options;
    options.pieceBytes = piece;
    engine::Document document;
    ASSERT_EQ(engine::LoadDrawingFile(path, document, options), "") << piece;
    ASSERT_EQ(document.Count(), std::size_t{2} * blocks + segments + 2) << piece;
    document_bytes.push_back(document.HeldBytes());
    engine::LeanDrawing lean;
    ASSERT_EQ(engine::LoadDrawingFile(path, lean, options), "") << piece;
    ASSERT_EQ(lean.Count(), document.Count()) << piece;
    lean_bytes.push_back(lean.HeldBytes());
  }
  for (const auto* bytes : {&document_bytes, &lean_bytes}) {
    const auto [fewest, most] = std::minmax_element(bytes->begin(), bytes->end());
    EXPECT_LE(*most, *fewest + *fewest / 50) << "held " << *fewest << " to " << *most << " bytes";
  }
}

// The bytes `count` lines hold beyond an empty drawing, each given `tag(i)`.
std::size_t LinesWithTags(int count, const std::function<std::string(int)>& tag) {
  engine::Document document;
  std::string text = "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";
  for (int i = 0; i < count; ++i)
    text += "create line(name=l" + std::to_string(i) + " tag='" + tag(i) + "')\n";
  EXPECT_EQ(engine::ReadDrawing(text, document), "");
  engine::Document empty;
  EXPECT_EQ(empty.BuildLayout("d_flow_design_draw"), "");
  return document.HeldBytes() - empty.HeldBytes();
}

TEST_F(HeldBytes, AValueRepeatedOverManyObjectsIsHeldOnce) {
  const std::string long_tag(400, 'x');
  const std::size_t shared = LinesWithTags(1000, [&](int) { return long_tag; });
  const std::size_t distinct = LinesWithTags(1000, [&](int i) { return long_tag + std::to_string(i); });
  // A thousand distinct tags take about 400 kB more; the shared one but once 400 bytes.
  EXPECT_GT(distinct - shared, 1000u * 400);
  EXPECT_LT(shared, distinct / 3);
}

TEST_F(HeldBytes, NamesOfObjectsThatComeAndGoAreReused) {
  // The designer makes and removes its selection handles (view marks) at every click.
  const std::string make =
      "create text(name=resize_lt x=1 y=2 width=3 height=4) create text(name=resize_rt x=1 y=2 "
      "width=3 height=4) create text(name=resize_lb x=1 y=2 width=3 height=4) "
      "create text(name=resize_rb x=1 y=2 width=3 height=4)";
  const std::string remove = "destroy resize_lt destroy resize_rt destroy resize_lb destroy resize_rb";
  canvas.PauseHistory();
  // The first clicks size the tables; from then on nothing grows.
  for (int click = 0; click < 100; ++click) {
    Run(make);
    Run(remove);
  }
  const std::size_t before = canvas.HeldBytes();
  for (int click = 0; click < 2000; ++click) {
    Run(make);
    Run(remove);
  }
  canvas.ResumeHistory();
  EXPECT_EQ(canvas.HeldBytes(), before);
}

TEST_F(HeldBytes, ObjectsThatLookAlikeOrShareATextStillChangeOneAtATime) {
  Run("create line(name=a tag='a|b@0' pen.color=255) create line(name=b tag='a|b@0' pen.color=255)");
  Run("a.pen.color=65280 a.tag='a|c@0'");
  EXPECT_EQ(canvas.Describe("a.pen.color a.tag b.pen.color b.tag"), "65280\na|c@0\n255\na|b@0");
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.Describe("a.pen.color a.tag b.pen.color b.tag"), "255\na|b@0\n255\na|b@0");
  Run("b.font.face='宋体'");
  EXPECT_EQ(canvas.Describe("a.font.face b.font.face"), "Arial\n宋体");
  // A copy taken for a recovery file keeps its own values while the drawing changes on.
  engine::Snapshot copy = canvas.TakeSnapshot();
  Run("b.font.face='Arial' b.pen.color=0");
  ASSERT_NE(copy.Find("b"), nullptr);
  EXPECT_EQ(copy.Find("b")->look().font_face, "宋体");
  EXPECT_EQ(copy.Find("b")->look().pen_color, 255);
}

}  // namespace
