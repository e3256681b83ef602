// Snapshots: a copy of the drawing taken at one moment writes what a save at that moment
// writes, whatever happens to the canvas afterwards, and edits of the copy stay in the copy.

#include <string>
#include <thread>

#include "engine/snapshot.h"
#include "tests/engine/file_folder.h"

namespace {

class SnapshotTest : public FileFolderTest {
 protected:
  void SetUp() override {
    FileFolderTest::SetUp();
    Run("create ellipse(name=oval_1 x=100 y=100 width=530 height=270 moveable=1)");
    Run("create text(name=oval_1_text x=188 y=145 width=353 height=180 text='开始~r第二行'"
        " tag='流程的起点' font.face='宋体')");
    Run("create rectangle(name=r_1 x=900 y=100 width=517 height=244)");
    Run("create line(name=line_1 x1=630 y1=235 x2=900 y2=222 tag='oval_1|r_1@0')");
    Run("sizing_grid.width=1857");
    canvas.SetPosition("r_1", "", false);
  }

  // What a save of the canvas writes now.
  std::string SavedText() {
    const std::string path = PathOf("saved.PSR");
    EXPECT_EQ(canvas.SaveAs(path), "");
    return ReadAll(path);
  }
};

TEST_F(SnapshotTest, WritesTheDrawingAsItWasWhenTakenWhateverTheCanvasDoesAfterwards) {
  const std::string expected = SavedText();
  const engine::Snapshot snapshot = canvas.TakeSnapshot();

  // Every kind of change after the snapshot: assignments, destroys (of a layout object too),
  // new objects, restacking, rows, and finally replacing the whole drawing.
  Run("oval_1.x=700 oval_1_text.text='改了'");
  Run("destroy line_1 destroy sizing_grid");
  Run("create text(name=text_1 text='新的')");
  canvas.SetPosition("oval_1", "", false);
  canvas.InsertRow(0);
  EXPECT_NE(SavedText(), expected);
  ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");

  EXPECT_EQ(snapshot.Text(), expected);
  const std::string copy = PathOf("copy.PSR");
  ASSERT_EQ(snapshot.SaveAs(copy), "");
  EXPECT_EQ(ReadAll(copy), expected);
}

TEST_F(SnapshotTest, WrittenOnAnotherThreadWhileTheCanvasChanges) {
  const std::string expected = SavedText();
  const engine::Snapshot snapshot = canvas.TakeSnapshot();
  std::string written;
  std::thread writer([&] { written = snapshot.Text(); });
  for (int i = 0; i < 2000; ++i) {
    Run("oval_1.x=" + std::to_string(i) + " oval_1_text.text='第" + std::to_string(i) + "次'");
    Run("create text(name=t" + std::to_string(i) + ")");
  }
  writer.join();
  EXPECT_EQ(written, expected);
}

TEST_F(SnapshotTest, CommentLinesFollowTheHeaderAndReadBackAsTheSameDrawing) {
  const std::string plain = SavedText();
  const engine::Snapshot snapshot = canvas.TakeSnapshot();
  const std::string comments = "# first note\n# 第二条\n";
  const std::string copy = PathOf("copy.PSR");
  ASSERT_EQ(snapshot.SaveAs(copy, comments), "");

  const std::string text = ReadAll(copy);
  const std::size_t headerEnd = text.find('\n', text.find('\n') + 1) + 1;
  EXPECT_EQ(text.substr(headerEnd, comments.size()), comments);
  EXPECT_EQ(text.substr(0, headerEnd) + text.substr(headerEnd + comments.size()), plain);

  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(copy), "");
  const std::string resaved = PathOf("resaved.PSR");
  ASSERT_EQ(reopened.SaveAs(resaved), "");
  EXPECT_EQ(ReadAll(resaved), plain);
}

TEST_F(SnapshotTest, LeavesOutWhatASaveLeavesOut) {
  Run("create line(name=grid_line1 x1=0 y1=100 x2=3500 y2=100)");
  const auto viewOnly = [](std::string_view name) {
    return name.rfind("grid_line", 0) == 0 || name == "sizing_grid";
  };
  const std::string path = PathOf("saved.PSR");
  ASSERT_EQ(canvas.SaveAs(path, viewOnly), "");
  const engine::Snapshot snapshot = canvas.TakeSnapshot();
  const std::string text = snapshot.Text({}, viewOnly);
  EXPECT_EQ(text, ReadAll(path));
  EXPECT_EQ(text.find("grid_line1"), std::string::npos);
  EXPECT_NE(text.find("sizing_grid.x="), std::string::npos);  // the layout's own stay
}

TEST_F(SnapshotTest, EditsChangeTheCopyOnlyAndRefusalsSayWhy) {
  engine::Snapshot snapshot = canvas.TakeSnapshot();
  EXPECT_EQ(snapshot.Modify("destroy line_1 oval_1_text.color='255' Canvas.Pointer='x.cur'"), "");
  EXPECT_EQ(snapshot.Find("line_1"), nullptr);
  ASSERT_NE(snapshot.Find("oval_1_text"), nullptr);
  EXPECT_EQ(snapshot.Find("oval_1_text")->look().color, 255);
  // The canvas is untouched.
  EXPECT_NE(canvas.Find("line_1"), nullptr);
  EXPECT_EQ(canvas.Describe("oval_1_text.color"), "0");

  struct Refused {
    const char* commands;
  };
  for (const Refused& refused : {Refused{"create text(name=t_9)"}, Refused{"destroy nothing_1"},
                                 Refused{"oval_1.nosuch=1"}, Refused{"oval_1.x='abc'"},
                                 Refused{"oval_1.x=("}}) {
    EXPECT_NE(snapshot.Modify(refused.commands), "") << refused.commands;
  }
  // What a refused text changed before its refusal stays; the copy otherwise as it was.
  EXPECT_EQ(snapshot.Modify("oval_1.y=5 destroy nothing_1"), "unknown object 'nothing_1'");
  EXPECT_EQ(snapshot.Find("oval_1")->y, 5);
  EXPECT_EQ(snapshot.Count(), canvas.ObjectCount() - 1);

  // The text holds the edits: line_1 gone, the caption red.
  engine::Canvas reopened;
  const std::string copy = PathOf("copy.PSR");
  ASSERT_EQ(snapshot.SaveAs(copy), "");
  ASSERT_EQ(reopened.SetDataObject(copy), "");
  EXPECT_EQ(reopened.Find("line_1"), nullptr);
  EXPECT_EQ(reopened.Describe("oval_1_text.color"), "255");
  EXPECT_EQ(reopened.Describe("oval_1.y"), "5");
}

TEST_F(SnapshotTest, OfTheCompletedStepsLeavesOutTheStepUnderWayAndKeepsTheCanvasAsItIs) {
  canvas.ClearHistory();
  const std::string completed = SavedText();
  // A mark over a drawn object (a selection's highlight), laid before the step.
  canvas.PauseHistory();
  Run("oval_1_text.color=255");
  canvas.ResumeHistory();

  // A step under way that changes in every way a step can: assignments (a text too), a new
  // object with a mark laid over it, a destroy, a restack.
  canvas.BeginStep("移动");
  Run("oval_1.x=2000 oval_1_text.text='拖动中'");
  Run("create text(name=text_1 x=10 y=10 width=300 height=100 text='新的')");
  canvas.PauseHistory();
  Run("text_1.color=255");
  canvas.ResumeHistory();
  Run("destroy line_1");
  canvas.SetPosition("r_1", "", true);
  const std::string underWay = Everything(canvas);
  int heard = 0;
  const int listener = canvas.SubscribeChanges([&](const engine::Change&) { ++heard; });

  const engine::Snapshot snapshot = canvas.TakeSnapshotOfCompletedSteps();
  canvas.Unsubscribe(listener);
  EXPECT_EQ(heard, 0) << "the look behind the step is nobody's business";
  EXPECT_EQ(Everything(canvas), underWay) << "marks included";
  EXPECT_EQ(canvas.Describe("text_1.color"), "255");
  engine::Snapshot marked = snapshot;
  EXPECT_EQ(marked.Modify("oval_1_text.color=0"), "");  // the mark, taken away as a copy does
  EXPECT_EQ(marked.Text(), completed);

  // The step goes on and ends as one step, taken back and made again exactly (with the
  // marks taken away first, as undo does).
  Run("oval_1.y=900");
  ASSERT_TRUE(canvas.EndStep());
  canvas.PauseHistory();
  Run("oval_1_text.color=0 text_1.color=0");
  canvas.ResumeHistory();
  const std::string done = Everything(canvas);
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.Find("text_1"), nullptr);
  EXPECT_NE(canvas.Find("line_1"), nullptr);
  EXPECT_EQ(canvas.Describe("oval_1.x"), "100");
  ASSERT_TRUE(canvas.Redo());
  EXPECT_EQ(Everything(canvas), done);

  // With no step under way, it is the snapshot of the canvas as it is.
  EXPECT_EQ(canvas.TakeSnapshotOfCompletedSteps().Text(), canvas.TakeSnapshot().Text());
}

}  // namespace
