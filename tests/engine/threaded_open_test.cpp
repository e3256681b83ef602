// A drawing file is read in pieces as it comes from the file, and a large one on several
// threads. Whatever the number of threads, wherever the shares are cut and whatever the size
// of the pieces, the drawing must come out as read whole on one thread, and a bad file must be
// refused with the same reason, naming the same line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/document.h"
#include "engine/drawing_lines.h"
#include "engine/psr_file.h"

namespace {

// A saved drawing of every kind of object, restacked out of creation order, followed by
// lines written by hand: notes, blank lines, a CRLF line end, several commands on one line,
// assignments and destroys that name objects from far earlier in the file, and rows.
std::string VariedDrawing() {
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  const char* kinds[] = {"ellipse", "roundrectangle", "rectangle", "text", "line", "bitmap"};
  for (int i = 0; i < 600; ++i) {
    std::string n = std::to_string(i);
    std::string text = std::string("create ") + kinds[i % 6] + "(name=o" + n + " x=" + n +
                       " y=" + std::to_string(i * 7 % 3000) + " width=50 height=20 x1=" + n +
                       " tag='t~r" + n + "' text='审批 " + n + "' filename='p" + n + ".bmp')";
    EXPECT_EQ(canvas.Modify(text), "");
  }
  for (int i = 0; i < 600; i += 7) canvas.SetPosition("o" + std::to_string(i), "", i % 2 == 0);
  // One file per test program: ctest runs several at once.
  std::string path = ::testing::TempDir() + "varied_drawing_" + std::to_string(::getpid()) + ".psr";
  EXPECT_EQ(canvas.SaveAs(path), "");
  engine::Document saved;
  EXPECT_EQ(engine::LoadDrawingFile(path, saved), "");
  std::remove(path.c_str());
  std::string text = engine::WriteDrawing(saved);
  text +=
      "# written by hand\n"
      "\n"
      "create text(name=h1 text='a') create text(name=h2 text='b')\r\n"
      "create ellipse(name=h3) h3.x=5  o3.tag='changed'\n"
      "o10.pen.color = 255\n"
      "destroy o20\n"
      "   create rectangle(name=h4 Stack=9000000)   \n"
      "row\n"
      "create line(name=h5 x1=1 y1=2 x2=3 y2=4)\n";
  return text;
}

engine::ReadOptions OnThreads(unsigned threads, std::size_t pieceBytes = std::size_t{1} << 30) {
  engine::ReadOptions options;
  options.threads = threads;
  options.parallelFromBytes = 0;  // however small the file
  options.pieceBytes = pieceBytes;
  return options;
}

// Pieces of one line, of a few lines, of many (the drawing's lines are 100 to 600 bytes).
constexpr std::size_t kPieceSizes[] = {1, 700, 9000};

struct Outcome {
  std::string error;
  std::string drawing;  // the document saved again, when it was read
};

Outcome Read(const std::string& text, const engine::ReadOptions& options) {
  engine::Document document;
  Outcome outcome;
  outcome.error = engine::ReadDrawing(text, document, options);
  if (outcome.error.empty()) outcome.drawing = engine::WriteDrawing(document);
  return outcome;
}

// The same, read from a file as the designer opens one; the error without the words that
// name the file.
Outcome Open(const std::string& text, const engine::ReadOptions& options) {
  const std::string path =
      ::testing::TempDir() + "pieces_" + std::to_string(::getpid()) + ".psr";
  {
    std::ofstream(path, std::ios::binary) << text;
  }
  engine::Document document;
  Outcome outcome;
  outcome.error = engine::LoadDrawingFile(path, document, options);
  std::remove(path.c_str());
  const std::string naming = "cannot open '" + path + "': ";
  if (outcome.error.rfind(naming, 0) == 0) outcome.error.erase(0, naming.size());
  if (outcome.error.empty()) outcome.drawing = engine::WriteDrawing(document);
  return outcome;
}

TEST(ThreadedOpen, GivesTheSameDrawingAsOneThread) {
  const std::string text = VariedDrawing();
  Outcome alone = Read(text, OnThreads(1));
  ASSERT_EQ(alone.error, "");
  ASSERT_NE(alone.drawing.find("create ellipse(name=h3 x=5 "), std::string::npos);
  ASSERT_EQ(alone.drawing.find("name=o20 "), std::string::npos);
  for (unsigned threads : {2u, 3u, 5u, 16u}) {
    Outcome shared = Read(text, OnThreads(threads));
    EXPECT_EQ(shared.error, "") << threads << " threads";
    EXPECT_EQ(shared.drawing, alone.drawing) << threads << " threads";
  }
  for (std::size_t piece : kPieceSizes) {
    for (unsigned threads : {1u, 3u}) {
      EXPECT_EQ(Read(text, OnThreads(threads, piece)).drawing, alone.drawing)
          << piece << " bytes a piece, " << threads << " threads";
      const Outcome opened = Open(text, OnThreads(threads, piece));
      EXPECT_EQ(opened.error, "") << piece << " bytes a piece, " << threads << " threads";
      EXPECT_EQ(opened.drawing, alone.drawing) << piece << " bytes a piece, " << threads << " threads";
    }
  }
}

// Line `number` (from 1) of `text` replaced by `line`.
std::string WithLine(const std::string& text, std::size_t number, const std::string& line) {
  std::size_t begin = 0;
  for (std::size_t i = 1; i < number; ++i) begin = text.find('\n', begin) + 1;
  std::size_t end = text.find('\n', begin);
  return text.substr(0, begin) + line + text.substr(end);
}

// The stacking key the saved `text` gives object `name`.
std::string StackKeyOf(const std::string& text, const std::string& name) {
  std::size_t line = text.find("(name=" + name + " ");
  std::size_t key = text.find(" stack=", line) + 7;
  return text.substr(key, text.find(')', key) - key);
}

struct Fault {
  const char* label;
  // The bad text made from the good drawing (inside the test, never while tests register),
  // and the reason its refusal must give.
  std::function<std::string(const std::string& good)> text;
  std::string reason;
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.label; }

std::vector<Fault> Faults() {
  const std::size_t late = 560, middle = 300, early = 10;
  auto line = [](std::size_t number, std::string text) {
    return [number, text = std::move(text)](const std::string& good) {
      return WithLine(good, number, text);
    };
  };
  return {
      {"unknown_property_late", line(late, "create text(name=z foo=1)"), "line 560: "},
      {"two_refusals_the_first_counts",
       [=](const std::string& good) {
         return WithLine(WithLine(good, late, "create text(name=z foo=1)"), middle,
                         "create text(name=y bar=1)");
       },
       "line 300: "},
      {"name_from_an_earlier_share", line(late, "create text(name=o5)"), "line 560: "},
      {"stacking_key_from_an_earlier_share",
       [=](const std::string& good) {
         return WithLine(good, late, "create text(name=z stack=" + StackKeyOf(good, "o2") + ")");
       },
       "line 560: stacking key"},
      {"assignment_before_its_object", line(early, "h5.x=3"), "line 10: unknown object"},
      {"malformed_middle", line(middle, "create text(name=z"), "line 300: malformed"},
      {"create_then_malformed", line(middle, "create text(name=z) )"), "line 300: "},
      {"not_utf8_after_a_refusal",
       [=](const std::string& good) {
         return WithLine(WithLine(good, late, "create text(name=z text='\xC3')"), early,
                         "create text(name=y foo=1)");
       },
       "not valid UTF-8"},
      {"not_utf8_in_the_first_share", line(early, "# \xFF"), "not valid UTF-8"},
      {"refused_row_free_text", line(middle, "rows"), "line 300: "},
      {"not_a_drawing", line(1, "FLOWDESIGN PSR X"), "line 1: not a drawing file"},
      {"a_newer_version", line(1, "FLOWDESIGN PSR 3"), "line 1: a drawing file of version 3, newer"},
      {"not_a_drawing_and_not_utf8_late",
       [=](const std::string& good) {
         return WithLine(WithLine(good, late, "# \xC3"), 1, "FLOWDESIGN PSR X");
       },
       "not valid UTF-8"},
      {"no_layout_line", line(2, "layuot d_flow_design_draw"), "line 2: expected 'layout"},
      {"a_line_longer_than_the_pieces",
       line(middle, "create text(name=z text='" + std::string(20000, 'x') + "' foo=1)"),
       "line 300: "},
  };
}

class ThreadedFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(ThreadedFaults, RefusedWithTheSameReasonAsOnOneThread) {
  const std::string text = GetParam().text(VariedDrawing());
  if (HasFailure()) return;  // the good drawing could not be made
  Outcome alone = Read(text, OnThreads(1));
  ASSERT_NE(alone.error.find(GetParam().reason), std::string::npos) << alone.error;
  for (unsigned threads : {2u, 3u, 7u}) {
    Outcome shared = Read(text, OnThreads(threads));
    EXPECT_EQ(shared.error, alone.error) << threads << " threads";
  }
  for (std::size_t piece : kPieceSizes) {
    EXPECT_EQ(Read(text, OnThreads(3, piece)).error, alone.error) << piece << " bytes a piece";
    EXPECT_EQ(Open(text, OnThreads(1, piece)).error, alone.error) << piece << " bytes a piece";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ThreadedFaults, ::testing::ValuesIn(Faults()),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
