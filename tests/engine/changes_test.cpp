// The changes a canvas reports one by one: which object, what kind of change, and which
// aspect of it an assignment touched, for every operation that can change the drawing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "tests/engine/canvas_fixture.h"
#include "tests/support/test_folder.h"

namespace {

using engine::Change;
using Kind = engine::Change::Kind;

struct Heard {
  Kind kind;
  std::string name;  // "" for a change of the whole canvas
  unsigned aspects;
  bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
  return out << static_cast<int>(heard.kind) << " " << heard.name << " " << heard.aspects;
}

class CanvasChanges : public DrawingCanvas {
 protected:
  void SetUp() override {
    DrawingCanvas::SetUp();
    if (HasFatalFailure()) return;
    Run("create rectangle(name=r x=10 y=10 width=100 height=50) create line(name=l x1=0 y1=0 "
        "x2=5 y2=5)");
    id = canvas.SubscribeChanges([this](const Change& change) {
      // The object is whole while the listener runs, also the one about to be destroyed.
      heard.push_back({change.kind, change.object ? change.object->name.str() : "", change.aspects});
    });
  }
  void TearDown() override { canvas.Unsubscribe(id); }

  std::vector<Heard> heard;
  int id = 0;
};

TEST_F(CanvasChanges, EveryOperationReportsItsObjectAndWhatChanged) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<Heard> expected;
  };
  const Case cases[] = {
      {"create", [&] { Run("create text(name=t)"); }, {{Kind::Created, "t", 0}}},
      {"move", [&] { Run("r.x=20 r.Height=70"); },
       {{Kind::Changed, "r", engine::kChangePlace}, {Kind::Changed, "r", engine::kChangePlace}}},
      {"line end and pen", [&] { Run("l.y2=9 l.pen.width=3"); },
       {{Kind::Changed, "l", engine::kChangePlace}, {Kind::Changed, "l", engine::kChangePlace}}},
      {"hide and band", [&] { Run("r.visible=0 r.band=header"); },
       {{Kind::Changed, "r", engine::kChangeShown}, {Kind::Changed, "r", engine::kChangeShown}}},
      {"tag", [&] { Run("l.tag='a|b@0'"); }, {{Kind::Changed, "l", engine::kChangeTag}}},
      {"text and picture", [&] { Run("r.text='x' r.filename='a.bmp'"); },
       {{Kind::Changed, "r", engine::kChangeContent}, {Kind::Changed, "r", engine::kChangeContent}}},
      {"colour", [&] { Run("r.brush.color=255"); }, {{Kind::Changed, "r", engine::kChangeStyle}}},
      {"to front", [&] { canvas.SetPosition("l", "", true); }, {{Kind::Restacked, "l", 0}}},
      {"to another band", [&] { canvas.SetPosition("l", "footer", false); },
       {{Kind::Restacked, "l", engine::kChangeShown}}},
      {"destroy", [&] { Run("destroy l"); }, {{Kind::Destroying, "l", 0}}},
      {"row", [&] { canvas.InsertRow(0); }, {{Kind::RowsAdded, "", 0}}},
      {"refused, half done", [&] { canvas.Modify("r.y=1 ghost.x=1 r.y=2"); },
       {{Kind::Changed, "r", engine::kChangePlace}}},
      {"refused value", [&] { canvas.Modify("r.x=wide"); }, {}},
      {"pointer and redraw are no drawing changes",
       [&] {
         Run("Canvas.Pointer='text.cur'");
         canvas.SetRedraw(false);
         canvas.SetRedraw(true);
       },
       {}},
      {"new layout", [&] { canvas.SetDataObject("d_flow_design_draw"); },
       {{Kind::Replaced, "", 0}}},
  };
  for (const Case& c : cases) {
    heard.clear();
    c.act();
    EXPECT_EQ(heard, c.expected) << c.what;
  }
}

TEST_F(CanvasChanges, AnOpenedFileIsOneReplacementAndTheNewDrawingReportsToo) {
  const flow::testing::TestFolder folder("changes_test");
  const std::string path = folder.file("drawing.psr");
  ASSERT_EQ(canvas.SaveAs(path), "");
  ASSERT_EQ(canvas.SetDataObject(path), "");
  EXPECT_EQ(heard, (std::vector<Heard>{{Kind::Replaced, "", 0}})) << "not one per object read";
  heard.clear();
  Run("r.x=1");
  EXPECT_EQ(heard, (std::vector<Heard>{{Kind::Changed, "r", engine::kChangePlace}}));
  EXPECT_NE(canvas.SetDataObject("/nonexistent/drawing.psr"), "");
  EXPECT_EQ(heard.size(), 1u) << "a file that could not be read replaces nothing";
}

TEST_F(CanvasChanges, ListenersMayComeAndGoDuringACall) {
  int later = 0, second = 0;
  int secondId = 0;
  secondId = canvas.SubscribeChanges([&](const Change&) {
    ++second;
    canvas.Unsubscribe(secondId);
    canvas.SubscribeChanges([&](const Change&) { ++later; });
  });
  Run("r.x=1 r.x=2");
  EXPECT_EQ(second, 1) << "gone after its first call";
  EXPECT_EQ(later, 1) << "joined during the first change, heard only the second";
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
