// A drawing read for its flow alone holds what the document of the same file holds of every
// object (name, type, texts, place, in creation order), and refuses what the document refuses,
// on the same line and for the same reason, on one thread or several.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/document.h"
#include "engine/lean_drawing.h"
#include "engine/psr_file.h"

namespace {

// What the flow reads of each object, one line each, in creation order.
std::string Described(const engine::Document& document) {
  std::ostringstream out;
  document.ForEachCreated([&](const engine::Object& o) {
    const bool line = o.type == engine::ObjectType::Line;
    out << engine::TypeName(o.type) << ' ' << o.name << " [" << o.text << "] [" << o.tag << "] "
        << (line ? o.x1 : o.x) << ',' << (line ? o.y1 : o.y) << ',' << (line ? o.x2 : o.width)
        << ',' << (line ? o.y2 : o.height) << '\n';
    return true;
  });
  out << "rows " << document.RowCount() << " layout " << document.Layout();
  return out.str();
}

std::string Described(const engine::LeanDrawing& drawing) {
  std::ostringstream out;
  drawing.ForEachCreated([&](const engine::LeanDrawing::Object& o) {
    out << engine::TypeName(o.type) << ' ' << o.name << " [" << o.text << "] [" << o.tag << "] "
        << o.place[0] << ',' << o.place[1] << ',' << o.place[2] << ',' << o.place[3] << '\n';
    return true;
  });
  out << "rows " << drawing.RowCount() << " layout " << drawing.Layout();
  return out.str();
}

// A saved drawing of a few hundred objects of every type, then lines written by hand.
std::string SavedThenEdited() {
  engine::Document document;
  EXPECT_EQ(document.BuildLayout("d_flow_design_draw"), "");
  std::string text = "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";
  const char* types[] = {"ellipse", "roundrectangle", "rectangle", "text", "line", "bitmap"};
  for (int i = 0; i < 400; ++i) {
    const std::string n = std::to_string(i);
    text += std::string("create ") + types[i % 6] + "(name=o" + n + " x=" + n + " y=-" + n +
            " width=50 height=20 x1=" + n + " y1=1 x2=2 y2=" + n + " tag='o" + n +
            "|o1@0' text='审批~r" + n + "' filename='p.bmp' font.face='黑体')\n";
  }
  engine::Document saved;
  EXPECT_EQ(engine::ReadDrawing(text, saved), "");
  return engine::WriteDrawing(saved) +
         "# by hand\n\n"
         "create text(name=h1 text='a') create text(name=h2 text='b')\r\n"
         "create ellipse(name=h3) h3.x=5  o3.tag='changed' o4.text='新'\n"
         "o10.pen.color = 255 o11.x1=77 o12.width=9 Canvas.Pointer='hand.cur'\n"
         "destroy o20\n"
         "   create rectangle(name=h4 Stack=9000000)   \n"
         "row\n"
         "create line(name=o20 x1=1 y1=2 x2=3 y2=4)\n";
}

struct FileCase {
  const char* name;
  std::string text;
};

std::vector<FileCase> FileCases() {
  const std::string head = "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";
  return {
      {"SavedThenEdited", SavedThenEdited()},
      {"WithoutLayout", "FLOWDESIGN PSR 1\nlayout\ncreate text(name=t1 text='x')\n"},
      {"LayoutObjectsChanged", head + "sizing_grid.width=99 dummy.x=3\ndestroy sizing_grid\n"
                                      "create rectangle(name=sizing_grid x=1)\nrow\n"},
      {"HeaderWrong", "FLOWDESIGN PSR 2\nlayout d_flow_design_draw\n"},
      {"LayoutUnknown", "FLOWDESIGN PSR 1\nlayout other\n"},
      {"NameTwice", head + "create ellipse(name=a)\ncreate text(name=a)\n"},
      {"NoName", head + "create ellipse(x=1)\n"},
      {"KeyTwice", head + "create ellipse(name=a stack=5)\ncreate ellipse(name=b stack=5)\n"},
      {"KeyAGivenKeyTookBefore", head + "create ellipse(name=a)\ncreate ellipse(name=b stack=1024)\n"},
      {"KeyOutOfRange", head + "create ellipse(name=a stack=99999999999999999999)\n"},
      {"UnknownProperty", head + "create ellipse(name=a colour=1)\n"},
      {"BadNumber", head + "create ellipse(name=a x=ten)\n"},
      {"UnknownType", head + "create circle(name=a)\n"},
      {"RowWithoutLayout", "FLOWDESIGN PSR 1\nlayout\nrow\n"},
      {"DestroyUnknown", head + "destroy nobody\n"},
      {"AssignUnknown", head + "nobody.x=1\n"},
      {"AssignName", head + "create ellipse(name=a)\na.name=b\n"},
      {"AssignBadValue", head + "create ellipse(name=a)\na.visible=perhaps\n"},
      {"Malformed", head + "create ellipse(name=a\n"},
      {"NotUtf8", head + "create text(name=a text='\xff')\n"},
      {"RefusedThenNotUtf8", head + "create circle(name=a)\ncreate text(name=b text='\xfe')\n"},
  };
}

engine::ReadOptions Threads(unsigned threads, std::size_t pieceBytes) {
  engine::ReadOptions options;
  options.threads = threads;
  options.parallelFromBytes = 1;
  options.pieceBytes = pieceBytes;
  return options;
}

TEST(LeanDrawing, HoldsWhatTheDocumentHoldsAndRefusesWhatItRefuses) {
  for (const FileCase& file : FileCases()) {
    engine::Document document;
    engine::FileProblem documentProblem;
    const std::string documentError =
        engine::ReadDrawing(file.text, document, Threads(1, 1 << 20), &documentProblem);
    for (const engine::ReadOptions& options : {Threads(1, 1 << 20), Threads(4, 700), Threads(3, 9000)}) {
      engine::LeanDrawing lean;
      engine::FileProblem leanProblem;
      const std::string leanError = engine::ReadDrawing(file.text, lean, options, &leanProblem);
      EXPECT_EQ(leanError, documentError) << file.name << " on " << options.threads;
      EXPECT_EQ(leanProblem.kind, documentProblem.kind) << file.name;
      EXPECT_EQ(leanProblem.line, documentProblem.line) << file.name;
      if (documentError.empty()) {
        EXPECT_EQ(Described(lean), Described(document)) << file.name << " on " << options.threads;
      }
    }
  }
}

TEST(LeanDrawing, TakesAFractionOfTheDocumentsMemory) {
  std::string text = "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    text += "create ellipse(name=oval_" + n + " x=" + n + " width=500 height=300 brush.color=" + n +
            ")\ncreate text(name=oval_" + n + "_text text='任务" + n + "')\n";
  }
  engine::Document document;
  engine::LeanDrawing lean;
  ASSERT_EQ(engine::ReadDrawing(text, document), "");
  ASSERT_EQ(engine::ReadDrawing(text, lean), "");
  EXPECT_EQ(lean.Count(), document.Count());
  EXPECT_LT(lean.HeldBytes() * 2, document.HeldBytes())
      << lean.HeldBytes() << " bytes against " << document.HeldBytes();
}

}  // namespace
