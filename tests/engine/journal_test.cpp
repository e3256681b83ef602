// The canvas's history: each kind of change taken back and made again, compared through the
// drawing file the canvas writes; long mixed sequences against the texts saved along the
// way; view marks that never enter a step; the saved state; the limits.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/canvas_fixture.h"
#include "tests/support/saved_text.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

class History : public DrawingCanvas {
 protected:
  void SetUp() override {
    DrawingCanvas::SetUp();
    // The layout and its row are where every drawing starts: not a step to take back.
    canvas.ClearHistory();
  }

  // The drawing as the canvas writes it to a file.
  std::string Saved() { return flow::testing::saved_text(canvas, folder_ / "drawing.PSR"); }

  // A small drawing: two blocks with captions, a line between them, a free text.
  void Draw() {
    Run("create ellipse(name=oval_1 x=100 y=100 width=500 height=300 moveable=1 resizeable=1)"
        " create text(name=oval_1_text x=183 y=150 width=333 height=200 text='审批' moveable=1)"
        " create rectangle(name=r_2 x=1000 y=100 width=500 height=300 moveable=1 resizeable=1)"
        " create text(name=r_2_text x=1083 y=150 width=333 height=200 text='归档' moveable=1)"
        " create line(name=line_1 x1=600 y1=250 x2=1000 y2=250 tag='oval_1|r_2@0')"
        " create text(name=text_3 x=200 y=800 width=300 height=100 text='备注')");
    canvas.ClearHistory();
  }

  flow::testing::TestFolder folder_owner_{"journal_test"};
  fs::path folder_ = folder_owner_.path();
};

// ---- Each kind of change ---------------------------------------------------------------------

struct Action {
  const char* label;
  std::function<void(engine::Canvas&)> apply;
  std::function<void(engine::Canvas&)> prepare = nullptr;  // before the state compared with
};

TEST_F(History, EachKindOfChangeIsTakenBackAndMadeAgainExactly) {
  const std::vector<Action> actions = {
      {"create", [](engine::Canvas& c) { EXPECT_EQ(c.Modify("create text(name=text_9 x=5 y=6 text='新')"), ""); }},
      {"destroy first", [](engine::Canvas& c) { EXPECT_EQ(c.Modify("destroy oval_1"), ""); }},
      {"destroy in the middle", [](engine::Canvas& c) { EXPECT_EQ(c.Modify("destroy r_2 destroy r_2_text"), ""); }},
      {"number", [](engine::Canvas& c) { EXPECT_EQ(c.Modify("oval_1.x=700 oval_1.y='-40'"), ""); }},
      {"colour", [](engine::Canvas& c) { EXPECT_EQ(c.Modify("line_1.pen.color=4294967295"), ""); }},
      {"switch", [](engine::Canvas& c) { EXPECT_EQ(c.Modify("text_3.visible=no"), ""); }},
      {"text", [](engine::Canvas& c) { EXPECT_EQ(c.Modify("oval_1_text.text='新的~r~n名字'"), ""); }},
      {"tag", [](engine::Canvas& c) { EXPECT_EQ(c.Modify("line_1.tag='r_2|oval_1@1'"), ""); }},
      {"font face", [](engine::Canvas& c) { EXPECT_EQ(c.Modify("text_3.font.face='宋体'"), ""); }},
      {"to front", [](engine::Canvas& c) { EXPECT_EQ(c.SetPosition("oval_1", "", true), 1); }},
      {"to back", [](engine::Canvas& c) { EXPECT_EQ(c.SetPosition("text_3", "", false), 1); }},
      {"band", [](engine::Canvas& c) { EXPECT_EQ(c.SetPosition("text_3", "header", true), 1); }},
      {"background", [](engine::Canvas& c) { EXPECT_EQ(c.Modify("sizing_grid.width=9000"), ""); }},
      {"texts raised",
       [](engine::Canvas& c) {
         EXPECT_EQ(c.RaiseInCreationOrder(engine::ObjectType::Text, {"line_1"}, {"oval_1_text"}), 2);
       }},
      {"texts raised again, moving only what came over them",
       [](engine::Canvas& c) {
         // The first raise is the drawing the step starts from; the second moves a few.
         c.BeginStep("move");
         EXPECT_EQ(c.SetPosition("r_2", "", true), 1);
         EXPECT_EQ(c.SetPosition("text_3", "", true), 1);
         EXPECT_EQ(c.RaiseInCreationOrder(engine::ObjectType::Text, {"line_1", "r_2"}, {"r_2_text"}), 3);
         c.EndStep();
       },
       [](engine::Canvas& c) {
         EXPECT_EQ(c.RaiseInCreationOrder(engine::ObjectType::Text, {"line_1"}, {"oval_1_text"}), 2);
       }},
      {"several in one step",
       [](engine::Canvas& c) {
         c.BeginStep("移动");
         EXPECT_EQ(c.Modify("oval_1.x=900 oval_1.x=950 oval_1_text.x=1033"), "");
         EXPECT_EQ(c.SetPosition("oval_1_text", "", true), 1);
         EXPECT_EQ(c.Modify("destroy line_1"), "");
         EXPECT_EQ(c.Modify("create line(name=line_2 x1=1 y1=2 x2=3 y2=4 tag='a|b@0')"), "");
         EXPECT_EQ(c.Modify("line_2.x2=30"), "");
         EXPECT_EQ(c.SetPosition("line_2", "", false), 1);
         c.EndStep();
       }},
      {"created and destroyed in one step",
       [](engine::Canvas& c) {
         c.BeginStep();
         EXPECT_EQ(c.Modify("create text(name=text_8 text='x') text_8.x=5 destroy text_8 oval_1.y=5"), "");
         c.EndStep();
       }},
  };
  for (const Action& action : actions) {
    SCOPED_TRACE(action.label);
    ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
    ASSERT_EQ(canvas.InsertRow(0), 1);
    Draw();
    if (action.prepare) {
      action.prepare(canvas);
      canvas.ClearHistory();
    }
    const std::string before = Saved();
    action.apply(canvas);
    const std::string after = Saved();
    ASSERT_NE(after, before);
    ASSERT_TRUE(canvas.CanUndo());
    EXPECT_EQ(canvas.HistorySteps(), 1u);
    ASSERT_TRUE(canvas.Undo());
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(canvas.CanUndo());
    ASSERT_TRUE(canvas.Redo());
    EXPECT_EQ(Saved(), after);
    ASSERT_TRUE(canvas.Undo());
    EXPECT_EQ(Saved(), before);
  }
}

TEST_F(History, UndoneObjectsAreFoundByNameAndHitAgain) {
  Draw();
  Run("destroy oval_1 destroy oval_1_text");
  EXPECT_EQ(canvas.Describe("oval_1.x"), "!");
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.Describe("oval_1.x oval_1_text.text"), "100\n审批");
  EXPECT_EQ(canvas.ObjectAt(300, 250), "oval_1_text");
  EXPECT_EQ(canvas.Describe("canvas.objects"),
            "dummy\tsizing_grid\toval_1\toval_1_text\tr_2\tr_2_text\tline_1\ttext_3");
}

// Whoever keeps something in step with the objects (the view, the spatial index) hears undo and
// redo as it hears the changes themselves.
TEST_F(History, UndoAndRedoAreReportedAsTheChangesThemselves) {
  Draw();
  // The hit test's index is built now, so that it must follow what comes.
  ASSERT_EQ(canvas.ObjectAt(300, 250), "oval_1_text");
  using Kind = engine::Change::Kind;
  std::vector<std::pair<Kind, std::string>> heard;
  const int id = canvas.SubscribeChanges([&](const engine::Change& change) {
    heard.emplace_back(change.kind, change.object ? change.object->name.str() : "");
  });
  struct Case {
    const char* label;
    std::function<void()> act;
    std::vector<std::pair<Kind, std::string>> undone, redone;
  };
  const Case cases[] = {
      {"destroy", [&] { Run("destroy text_3"); }, {{Kind::Created, "text_3"}}, {{Kind::Destroying, "text_3"}}},
      {"create", [&] { Run("create text(name=text_4)"); }, {{Kind::Destroying, "text_4"}}, {{Kind::Created, "text_4"}}},
      {"assign", [&] { Run("oval_1.x=2000"); }, {{Kind::Changed, "oval_1"}}, {{Kind::Changed, "oval_1"}}},
      {"restack", [&] { EXPECT_EQ(canvas.SetPosition("r_2", "", true), 1); },
       {{Kind::Restacked, "r_2"}}, {{Kind::Restacked, "r_2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.act();
    heard.clear();
    ASSERT_TRUE(canvas.Undo());
    EXPECT_EQ(heard, c.undone);
    heard.clear();
    ASSERT_TRUE(canvas.Redo());
    EXPECT_EQ(heard, c.redone);
  }
  canvas.Unsubscribe(id);
  // The index followed: the ellipse is hit where it went, and back where it was after undo.
  EXPECT_EQ(canvas.ObjectAt(2250, 250), "oval_1");
  ASSERT_TRUE(canvas.Undo());
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.ObjectAt(2250, 250), "sizing_grid");
  EXPECT_EQ(canvas.ObjectAt(150, 250), "oval_1");
  ASSERT_TRUE(canvas.Undo());
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.ObjectAt(250, 850), "text_3");
}

// ---- Steps -----------------------------------------------------------------------------------------

TEST_F(History, NestedStepsAreOneStepNamedByTheFirstLabel) {
  Draw();
  canvas.BeginStep("删除 oval_1");
  canvas.BeginStep("inner");
  Run("destroy oval_1");
  EXPECT_TRUE(canvas.StepChanged());
  canvas.EndStep();
  EXPECT_TRUE(canvas.InStep());
  Run("destroy oval_1_text");
  EXPECT_TRUE(canvas.EndStep());
  EXPECT_EQ(canvas.HistorySteps(), 1u);
  EXPECT_EQ(canvas.UndoLabel(), "删除 oval_1");
  canvas.Undo();
  EXPECT_EQ(canvas.RedoLabel(), "删除 oval_1");
  EXPECT_TRUE(canvas.Find("oval_1") && canvas.Find("oval_1_text"));
}

TEST_F(History, AStepThatChangesNothingIsNotKeptAndLeavesRedoAlone) {
  Draw();
  Run("oval_1.x=5");
  canvas.Undo();
  for (const char* nothing : {"oval_1.x=100", "Canvas.Pointer='text.cur'", "nosuch.x=1"}) {
    SCOPED_TRACE(nothing);
    canvas.BeginStep("nothing");
    canvas.Modify(nothing);
    EXPECT_FALSE(canvas.EndStep());
    EXPECT_TRUE(canvas.CanRedo());
  }
  EXPECT_EQ(canvas.HistorySteps(), 1u);
}

TEST_F(History, ANewChangeAfterUndoClearsRedo) {
  Draw();
  Run("create text(name=text_4 text='a')");
  Run("create text(name=text_5 text='b')");
  canvas.Undo();
  canvas.Undo();
  EXPECT_TRUE(canvas.CanRedo());
  Run("oval_1.y=1");
  EXPECT_FALSE(canvas.CanRedo());
  EXPECT_FALSE(canvas.Redo());
  EXPECT_EQ(canvas.Find("text_4"), nullptr);
  // The names the dropped steps had made are free again.
  Run("create text(name=text_4 text='c')");
  EXPECT_EQ(canvas.Describe("text_4.text"), "c");
}

TEST_F(History, RevisionCountsChangesOfTheDrawingOnly) {
  Draw();
  const auto start = canvas.Revision();
  canvas.Modify("Canvas.Pointer='join1.cur'");
  canvas.Modify("oval_1.x=100");  // the value it has
  canvas.Modify("nosuch.x=3");
  EXPECT_EQ(canvas.Revision(), start);
  canvas.PauseHistory();
  canvas.Modify("oval_1_text.color=255");
  canvas.ResumeHistory();
  EXPECT_EQ(canvas.Revision(), start);
  canvas.Modify("oval_1.x=101");
  EXPECT_GT(canvas.Revision(), start);
}

TEST_F(History, ReplacingTheDrawingStartsAFreshHistory) {
  Draw();
  Run("oval_1.x=5");
  ASSERT_TRUE(canvas.CanUndo());
  const fs::path file = folder_ / "keep.PSR";
  ASSERT_EQ(canvas.SaveAs(file.string()), "");
  ASSERT_EQ(canvas.SetDataObject(file.string()), "");
  EXPECT_FALSE(canvas.CanUndo());
  EXPECT_FALSE(canvas.CanRedo());
  EXPECT_TRUE(canvas.AtSavePoint());
  ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
  EXPECT_FALSE(canvas.CanUndo());
}

// ---- View marks --------------------------------------------------------------------------------

TEST_F(History, MarksMadeWhilePausedNeverEnterAStep) {
  Draw();
  canvas.PauseHistory();
  Run("create text(name=resize_lt x=80 y=80 width=12 height=12) oval_1_text.color=255");
  EXPECT_EQ(canvas.SetPosition("resize_lt", "", true), 1);
  canvas.ResumeHistory();
  EXPECT_FALSE(canvas.CanUndo());
  // A mark that a step moves or removes stays out of the step as well.
  canvas.BeginStep("move");
  EXPECT_EQ(canvas.SetPosition("resize_lt", "", false), 1);
  Run("resize_lt.x=90 destroy resize_lt oval_1.x=300");
  canvas.EndStep();
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.Describe("oval_1.x"), "100");
  EXPECT_EQ(canvas.Find("resize_lt"), nullptr);
  ASSERT_TRUE(canvas.Redo());
  EXPECT_EQ(canvas.Find("resize_lt"), nullptr);
}

TEST_F(History, AStepUnderAHighlightRecordsTheObjectsOwnValue) {
  Draw();
  Run("oval_1_text.color=32768 line_1.pen.color=16711680");
  canvas.ClearHistory();
  const std::string plain = Saved();
  auto highlight = [&](bool on) {
    canvas.PauseHistory();
    Run(on ? "oval_1_text.color=255 line_1.pen.color=255"
           : "oval_1_text.color=32768 line_1.pen.color=16711680");
    canvas.ResumeHistory();
  };
  struct Case {
    const char* label;
    const char* step;
  };
  const Case cases[] = {
      {"destroyed while highlighted", "destroy oval_1_text destroy line_1"},
      {"recoloured while highlighted", "oval_1_text.color=65535 line_1.pen.color=0"},
      {"moved while highlighted", "oval_1_text.x=5 line_1.x1=5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    highlight(true);
    Run(c.step);
    // The caller lifts the highlight before it takes a step back, as the designer does.
    if (canvas.Find("oval_1_text") && canvas.Describe("oval_1_text.color") == "255") highlight(false);
    ASSERT_TRUE(canvas.Undo());
    EXPECT_EQ(Saved(), plain);
  }
}

TEST_F(History, AMarkLeftOnWhenAStepIsTakenBackGoesWithTheStep) {
  Draw();
  Run("oval_1_text.color=32768");
  canvas.ClearHistory();
  Run("oval_1_text.color=65535");
  canvas.PauseHistory();
  Run("oval_1_text.color=255");  // highlighted, and never lifted
  canvas.ResumeHistory();
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.Describe("oval_1_text.color"), "32768");
  ASSERT_TRUE(canvas.Redo());
  EXPECT_EQ(canvas.Describe("oval_1_text.color"), "65535");
}

TEST_F(History, ADrawnObjectRemovedWhilePausedStaysRemoved) {
  Draw();
  Run("text_3.x=250");
  canvas.PauseHistory();
  Run("destroy text_3");  // as hiding the grid removes lines that a file brought
  canvas.ResumeHistory();
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.Find("text_3"), nullptr);
  ASSERT_TRUE(canvas.Redo());
  EXPECT_EQ(canvas.Find("text_3"), nullptr);
}

// Keys are the stacking order: no two objects may share one, or the saved file would not open.
// A raise moves what came over the raised texts into the gap below them, where the keys lie
// that an undone step gives back on redo.
TEST_F(History, KeysGivenBackByRedoAreNeverHeldTwice) {
  Run("create ellipse(name=oval_1 x=10 y=10 width=100 height=50)"
      " create text(name=oval_1_text x=20 y=20 width=60 height=30)"
      " create line(name=line_1 x1=0 y1=0 x2=200 y2=200)");
  canvas.ClearHistory();
  auto keysRise = [&] {
    const auto order = canvas.StackingOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
      if (order[i - 1]->stack_key >= order[i]->stack_key) return false;
    return true;
  };
  canvas.BeginStep("raise");
  canvas.RaiseInCreationOrder(engine::ObjectType::Text, {}, {});
  canvas.EndStep();
  ASSERT_TRUE(canvas.Undo());
  // While the key that redo gives back lies free: a raise, the ellipse brought over the raised
  // text, and a raise again, which moves the ellipse into that gap.
  canvas.PauseHistory();
  canvas.RaiseInCreationOrder(engine::ObjectType::Text, {}, {});
  EXPECT_EQ(canvas.SetPosition("oval_1", "", true), 1);
  canvas.RaiseInCreationOrder(engine::ObjectType::Text, {}, {});
  canvas.ResumeHistory();
  ASSERT_TRUE(keysRise());
  while (canvas.Redo()) ASSERT_TRUE(keysRise());
  while (canvas.Undo()) ASSERT_TRUE(keysRise());
  while (canvas.Redo()) ASSERT_TRUE(keysRise());
  const std::string file = (folder_ / "reopened.PSR").string();
  ASSERT_EQ(canvas.SaveAs(file), "");
  engine::Canvas reopened;
  EXPECT_EQ(reopened.SetDataObject(file), "");
}

// ---- The saved state ---------------------------------------------------------------------------

TEST_F(History, TheSavePointIsReachedAgainByUndoAndRedo) {
  Draw();
  EXPECT_TRUE(canvas.AtSavePoint());
  Run("oval_1.x=1");
  EXPECT_FALSE(canvas.AtSavePoint());
  Run("oval_1.x=2");
  canvas.MarkSaved();
  EXPECT_TRUE(canvas.AtSavePoint());
  canvas.Undo();
  EXPECT_FALSE(canvas.AtSavePoint());
  canvas.Undo();
  EXPECT_FALSE(canvas.AtSavePoint());
  canvas.Redo();
  canvas.Redo();
  EXPECT_TRUE(canvas.AtSavePoint());
  canvas.BeginStep("open");
  Run("oval_1.x=3");
  EXPECT_FALSE(canvas.AtSavePoint());  // a step under way that changed the drawing
  canvas.EndStep();
  // Undo past the save point and a new change: the saved state can never come back.
  canvas.Undo();
  canvas.Undo();
  Run("oval_1.y=9");
  canvas.Undo();
  EXPECT_FALSE(canvas.AtSavePoint());
  canvas.MarkUnsaved();
  EXPECT_FALSE(canvas.AtSavePoint());
}

TEST_F(History, DroppedOldestStepsTakeTheSavePointWithThem) {
  Draw();
  canvas.SetHistoryLimits(3, std::size_t{1} << 30);
  canvas.MarkSaved();
  for (int i = 1; i <= 5; ++i) Run("oval_1.x=" + std::to_string(i));
  EXPECT_EQ(canvas.HistorySteps(), 3u);
  while (canvas.Undo()) {
  }
  EXPECT_EQ(canvas.Describe("oval_1.x"), "2");
  EXPECT_FALSE(canvas.AtSavePoint());
}

// ---- Limits --------------------------------------------------------------------------------------

TEST_F(History, AThousandStepsAreKeptAndTheOldestGo) {
  Draw();
  for (int i = 1; i <= 1005; ++i) {
    Run("create text(name=t" + std::to_string(i) + " text='x')");
    Run("destroy t" + std::to_string(i));
  }
  EXPECT_EQ(canvas.HistorySteps(), 1000u);
  int undone = 0;
  while (canvas.Undo()) ++undone;
  EXPECT_EQ(undone, 1000);
  // The 500 creates left are those of the last 500 texts; the first 505 texts are gone.
  EXPECT_EQ(canvas.Find("t505"), nullptr);
  ASSERT_TRUE(canvas.Redo());
  EXPECT_NE(canvas.Find("t506"), nullptr);
}

TEST_F(History, TheByteLimitDropsOldStepsButKeepsTheNewest) {
  Draw();
  canvas.SetHistoryLimits(1000, 4096);
  const std::string big(3000, 'x');
  for (int i = 0; i < 5; ++i) Run("text_3.text='" + big + std::to_string(i) + "'");
  EXPECT_LE(canvas.HistorySteps(), 2u);
  EXPECT_GE(canvas.HistorySteps(), 1u);
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.Describe("text_3.text"), big + "3");

  // A single step larger than the limit is kept all the same: it is the newest. (A step
  // holds what it replaced: here a text of 20,000 bytes.)
  const std::string huge(20000, 'y');
  Run("text_3.text='" + huge + "'");
  canvas.ClearHistory();
  Run("text_3.text='短'");
  EXPECT_GT(canvas.HistoryBytes(), huge.size());
  EXPECT_EQ(canvas.HistorySteps(), 1u);
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.Describe("text_3.text"), huge);
}

TEST_F(History, WhatUndoneStepsCreatedIsFreedOnceANewChangeEndsRedo) {
  Draw();
  canvas.ClearHistory();
  const std::size_t empty = canvas.HistoryBytes();
  const std::string big(100000, 'z');
  Run("create text(name=big_1 text='" + big + "') create text(name=big_2 text='" + big + "')");
  ASSERT_TRUE(canvas.Undo());  // the two texts are kept aside, for a redo
  EXPECT_GT(canvas.HistoryBytes(), empty + 2 * big.size());
  Run("oval_1.x=7");  // nothing can be made again now
  EXPECT_FALSE(canvas.CanRedo());
  EXPECT_LT(canvas.HistoryBytes(), empty + 4096) << "the texts nothing can bring back are freed";
}

TEST_F(History, AStepOnALargeDrawingHoldsOnlyWhatItChanged) {
  for (int i = 0; i < 20000; ++i)
    Run("create text(name=t" + std::to_string(i) + " x=" + std::to_string(i) + " text='t')");
  canvas.ClearHistory();
  canvas.BeginStep("move");
  Run("t7.x=1 t7.y=2 t8.x=3");
  EXPECT_EQ(canvas.SetPosition("t7", "", true), 1);
  canvas.EndStep();
  EXPECT_LT(canvas.HistoryBytes(), 512u);
  Run("destroy t9");
  // A destroyed object is kept whole, and nothing more.
  EXPECT_LT(canvas.HistoryBytes(), 2048u);
}

// ---- Long mixed sequences ----------------------------------------------------------------------

// Random steps of creates, destroys, assignments and restacks, with view marks made and lifted
// in between: undoing them all passes through every saved text recorded on the way, redoing
// them all comes back the same way.
TEST_F(History, LongMixedSequencesPassThroughEverySavedStateBothWays) {
  for (unsigned seed : {1u, 7u, 42u}) {
    SCOPED_TRACE(seed);
    ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
    ASSERT_EQ(canvas.InsertRow(0), 1);
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<std::string> names;
    int next = 0;
    auto name = [&] { return names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))]; };
    auto change = [&] {
      const int what = names.empty() ? 0 : pick(8);
      if (what <= 1) {
        names.push_back("o" + std::to_string(++next));
        Run("create text(name=" + names.back() + " x=" + std::to_string(pick(900)) + " text='" +
            std::to_string(pick(100)) + "')");
      } else if (what == 2) {
        const std::size_t i = static_cast<std::size_t>(pick(static_cast<int>(names.size())));
        Run("destroy " + names[i]);
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
      } else if (what == 3) {
        Run(name() + ".text='" + std::to_string(pick(1000)) + "'");
      } else if (what <= 5) {
        Run(name() + ".x=" + std::to_string(pick(5000)) + " " + name() + ".color=" + std::to_string(pick(99)));
      } else {
        EXPECT_EQ(canvas.SetPosition(name(), "", pick(2) == 0), 1);
      }
    };
    auto mark = [&] {
      if (names.empty()) return;
      const std::string target = name();
      const std::string color = canvas.Describe(target + ".color");
      canvas.PauseHistory();
      Run("create text(name=resize_lt x=1 y=1) " + target + ".color=255");
      EXPECT_EQ(canvas.SetPosition("resize_lt", "", true), 1);
      Run("destroy resize_lt " + target + ".color=" + color);
      canvas.ResumeHistory();
    };
    std::vector<std::string> saved{Saved()};
    std::vector<std::vector<std::string>> namesAt{names};
    for (int step = 0; step < 120; ++step) {
      canvas.BeginStep("step " + std::to_string(step));
      const int changes = 1 + pick(4);
      for (int i = 0; i < changes; ++i) {
        change();
        if (pick(3) == 0) mark();
      }
      canvas.EndStep();
      if (pick(4) == 0) mark();
      saved.push_back(Saved());
      namesAt.push_back(names);
      if (HasFatalFailure()) return;
    }
    for (std::size_t at = saved.size() - 1; at > 0; --at) {
      ASSERT_TRUE(canvas.Undo()) << at;
      ASSERT_EQ(Saved(), saved[at - 1]) << "after undoing step " << at;
    }
    EXPECT_FALSE(canvas.Undo());
    for (std::size_t at = 1; at < saved.size(); ++at) {
      ASSERT_TRUE(canvas.Redo());
      ASSERT_EQ(Saved(), saved[at]) << "after redoing step " << at;
    }
    // Half way back, then a new edit: redo is refused and the edit holds.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(canvas.Undo());
    names = namesAt[namesAt.size() - 61];
    canvas.BeginStep("new");
    change();
    canvas.EndStep();
    EXPECT_FALSE(canvas.Redo());
    const std::string edited = Saved();
    ASSERT_TRUE(canvas.Undo());
    EXPECT_EQ(Saved(), saved[saved.size() - 61]);
    ASSERT_TRUE(canvas.Redo());
    EXPECT_EQ(Saved(), edited);
  }
}

}  // namespace
