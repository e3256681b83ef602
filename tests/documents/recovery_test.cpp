// Recovery copies: when a copy is written and when it goes, what it holds, and how the next
// designer offers it back. Each designer is a real engine and designer with the scripted
// window system and the scripted recovery platform (clock, mouse, worker, locks); the copies
// are real files in a temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "core/object_kinds.h"
#include "app/designer.h"
#include "documents/recovery_files.h"
#include "documents/recovery_keeper.h"
#include "engine/canvas.h"
#include "tests/support/chinese_text.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/scripted_recovery.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kDelay = 1000;
constexpr std::int64_t kLongestWait = 6000;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One running designer: canvas, window system, designer, recovery platform and keeper.
struct Session {
  Session(const RecoverySettings& settings, std::shared_ptr<CopyLocks> locks)
      : designer(canvas, ws), platform(std::move(locks)) {
    EXPECT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
    designer.open();
    designer.resize();
    keeper = std::make_unique<RecoveryKeeper>(designer.document(), designer.canvas(),
                                              designer.window_system(), platform, settings);
    ws.onDocumentChanged = [this] { keeper->documentChanged(); };
  }
  ~Session() { ws.onDocumentChanged = nullptr; }

  // Lets `ms` pass and runs what fell due: the timer, what it posted, the worker's tasks.
  void letTimePass(std::int64_t ms) {
    platform.advance(ms);
    ws.runPosted();
    platform.runTasks();
  }

  // Two blocks and a connector between them, drawn by the designer's own functions.
  void drawTwoBlocksAndAConnector() {
    designer.wf_create_oval_block(400, 300, 530, 270, "2");
    designer.wf_create_rr_block(1400, 300, 517, 244, "2");
    std::string start = "oval_1", end = "rr_1";
    designer.wf_draw_line(start, end, 0, 0, 0);
    ws.runPosted();
    ASSERT_NE(canvas.Find("line_1"), nullptr);
  }

  void select(const std::string& block) { ASSERT_TRUE(select_as_a_click_does(designer, block)); }

  // A press of the left button on `object`, as the view reports it.
  void press(const engine::Object* object) {
    ASSERT_NE(object, nullptr);
    canvas.SetPointerPosition(object->x + object->width / 2, object->y + object->height / 2);
    designer.dw_drawing_clicked();
    ws.runPosted();
  }

  // What 保存 writes to `path` (answering the dialog with it).
  std::string saveAs(const std::string& path) {
    ws.fileAnswers.push_back({1, path, fs::path(path).filename().string()});
    designer.ue_save();
    return read_file(path);
  }

  engine::Canvas canvas;
  FakeWindowSystem ws;
  w_flow_design designer;
  ScriptedRecovery platform;
  std::unique_ptr<RecoveryKeeper> keeper;
};

class Recovery : public ::testing::Test {
 public:
  Recovery() {
    settings.folder = (root / "state" / "flowdesigner" / "recovery").string();
    settings.delay_ms = kDelay;
    settings.longest_wait_ms = kLongestWait;
    first = start();
  }
  ~Recovery() override { first.reset(); }

  std::unique_ptr<Session> start() { return std::make_unique<Session>(settings, locks); }
  std::vector<std::string> copies() const { return copies_in(settings.folder); }
  std::string path(const std::string& name) const { return (root / name).string(); }

  // A copy of the first designer's drawing (two blocks and a connector unless it has drawn
  // already), left behind as the designer goes without finish().
  void leaveCopyBehind() {
    if (!first->designer.modified()) first->drawTwoBlocksAndAConnector();
    if (HasFatalFailure()) return;
    first->letTimePass(kDelay);
    ASSERT_EQ(copies().size(), 1u);
    first.reset();
  }

  // The same, of a drawing that had its own file `own`, saved once and changed since.
  void leaveCopyOfAChangedFileBehind(const std::string& own) {
    first->drawTwoBlocksAndAConnector();
    if (HasFatalFailure()) return;
    first->saveAs(own);
    first->designer.wf_create_r_block(400, 1500, 517, 244, "2");
    leaveCopyBehind();
  }

  TestFolder root_owner_{"flow_recovery"};
  fs::path root = root_owner_.path();
  RecoverySettings settings;
  std::shared_ptr<CopyLocks> locks = std::make_shared<CopyLocks>();
  std::unique_ptr<Session> first;
};

// ---- When a copy is written --------------------------------------------------------------

TEST_F(Recovery, CopyFollowsTheLastChangeByOneDelayAndHoldsTheDrawing) {
  ASSERT_TRUE(first->keeper->active()) << first->keeper->problem();
  first->drawTwoBlocksAndAConnector();
  first->letTimePass(kDelay / 2);
  first->designer.wf_create_text_block(400, 1200, 300, 100, "2");  // the delay starts again
  first->letTimePass(kDelay - 1);
  EXPECT_TRUE(copies().empty());
  first->letTimePass(1);
  ASSERT_EQ(copies(), std::vector<std::string>{first->keeper->copyPath()});

  engine::Canvas copy;
  ASSERT_EQ(copy.SetDataObject(copies()[0]), "");
  for (const char* name : {"oval_1", "oval_1_text", "rr_1", "rr_1_text", "line_1", "text_1"})
    EXPECT_NE(copy.Find(name), nullptr) << name;
  EXPECT_EQ(copy.Describe("line_1.tag"), first->canvas.Describe("line_1.tag"));
  CopyRecord record;
  ASSERT_EQ(read_copy_record(copies()[0], record), "");
  EXPECT_EQ(record.own_file, "");
  EXPECT_GT(record.written, 1600000000);
}

TEST_F(Recovery, ChangesThatKeepComingAreCopiedAtLeastEverySixDelays) {
  first->designer.wf_create_oval_block(400, 300, 530, 270, "2");
  std::int64_t copied_at = -1;
  for (int step = 1; step <= 20 && copied_at < 0; ++step) {
    first->letTimePass(kDelay / 2);
    first->designer.wf_modifydw("oval_1.x=" + std::to_string(100 + step));
    if (!copies().empty()) copied_at = first->platform.now;
  }
  EXPECT_EQ(copied_at, kLongestWait);
}

TEST_F(Recovery, NoCopyOfADrawingWithoutUnsavedChanges) {
  first->letTimePass(60 * kDelay);
  EXPECT_TRUE(copies().empty());

  first->drawTwoBlocksAndAConnector();
  first->saveAs(path("流程.PSR"));
  first->letTimePass(60 * kDelay);
  EXPECT_TRUE(copies().empty());
  EXPECT_FALSE(first->platform.timerAt.has_value());
}

TEST_F(Recovery, WhileAButtonIsHeldTheCopyWaitsTheLongestDelayAndHoldsTheLastCompletedStep) {
  first->drawTwoBlocksAndAConnector();
  // A press on the block, and a drag of what it took hold of, as the view does it: that
  // moves, the rest of the block and its connector follow only at the release.
  first->platform.buttonDown = true;
  first->press(first->canvas.Find("oval_1"));
  const std::string held = first->designer.selected_object();
  ASSERT_FALSE(held.empty());
  const std::string before_drag = first->canvas.Describe(held + ".x");
  ASSERT_EQ(first->canvas.Modify(held + ".x=2000"), "");
  first->letTimePass(kLongestWait - 1);
  EXPECT_TRUE(copies().empty()) << "a copy waits while the button is held";
  first->letTimePass(1);
  ASSERT_EQ(copies().size(), 1u) << "but no longer than changes that keep coming";
  engine::Canvas copy;
  ASSERT_EQ(copy.SetDataObject(copies()[0]), "");
  EXPECT_EQ(copy.Describe(held + ".x"), before_drag) << "the half-done drag is no part of it";
  EXPECT_NE(copy.Find("line_1"), nullptr);
  EXPECT_EQ(first->canvas.Describe(held + ".x"), "2000") << "the drag goes on";

  // Released, the drag with its follow-up is copied after the delay.
  first->platform.buttonDown = false;
  first->designer.dw_drawing_lbuttonup();
  first->ws.runPosted();
  first->letTimePass(kDelay);
  ASSERT_EQ(copy.SetDataObject(copies()[0]), "");
  for (const char* request : {"oval_1.x", "oval_1_text.x", "line_1.x1"})
    EXPECT_EQ(copy.Describe(request), first->canvas.Describe(request)) << request;
  EXPECT_NE(copy.Describe(held + ".x"), before_drag);
}

TEST_F(Recovery, CopyWaitsForTheFollowUpOfAReleasedButton) {
  first->drawTwoBlocksAndAConnector();
  // A drag as the view does it: the block moves; at the release the designer posts the
  // caption fitting and the connector redrawing, which have not run when the timer fires.
  first->designer.selection().set_object("oval_1");
  ASSERT_EQ(first->canvas.Modify("oval_1.x=2000 oval_1.y=1500"), "");
  first->designer.wf_set_modified(true);
  first->designer.dw_drawing_lbuttonup();
  first->platform.advance(kDelay);
  first->ws.runPosted();
  first->platform.runTasks();

  ASSERT_EQ(copies().size(), 1u);
  engine::Canvas copy;
  ASSERT_EQ(copy.SetDataObject(copies()[0]), "");
  for (const char* name : {"oval_1_text", "line_1"}) {
    for (const char* property : {".x", ".y", ".x1", ".y1", ".x2", ".y2"}) {
      const std::string request = std::string(name) + property;
      EXPECT_EQ(copy.Describe(request), first->canvas.Describe(request)) << request;
    }
  }
  EXPECT_NE(first->canvas.Describe("oval_1_text.x"), "188");  // the caption did follow
}

TEST_F(Recovery, AChangeMadeStraightOnTheCanvasIsCopiedToo) {
  first->drawTwoBlocksAndAConnector();
  first->letTimePass(kDelay);
  ASSERT_EQ(copies().size(), 1u);
  // The view drags a block by assigning its box; the designer is not told.
  ASSERT_EQ(first->canvas.Modify("rr_1.x=2500"), "");
  first->letTimePass(kDelay);
  engine::Canvas copy;
  ASSERT_EQ(copy.SetDataObject(copies()[0]), "");
  EXPECT_EQ(copy.Describe("rr_1.x"), "2500");
}

TEST_F(Recovery, TerminationWritesTheLastCompletedStepAtOnceEvenInTheMiddleOfADrag) {
  first->drawTwoBlocksAndAConnector();
  first->platform.buttonDown = true;
  first->press(first->canvas.Find("rr_1"));
  const std::string held = first->designer.selected_object();
  ASSERT_FALSE(held.empty());
  const std::string before_drag = first->canvas.Describe(held + ".y");
  ASSERT_EQ(first->canvas.Modify(held + ".y=3000"), "");
  first->keeper->writeBeforeTermination();  // no time has passed
  EXPECT_TRUE(first->platform.tasks.empty());  // waited for the worker
  ASSERT_EQ(copies().size(), 1u);
  engine::Canvas copy;
  ASSERT_EQ(copy.SetDataObject(copies()[0]), "");
  EXPECT_NE(copy.Find("line_1"), nullptr);
  EXPECT_EQ(copy.Describe(held + ".y"), before_drag);
}

TEST_F(Recovery, AFailedWriteIsToldOnceInChineseAndTriedAgainUntilACopyIsWritten) {
  fs::create_directories(first->keeper->copyPath());  // a folder where the copy should go
  first->drawTwoBlocksAndAConnector();
  first->letTimePass(kDelay);
  ASSERT_EQ(first->ws.messages.size(), 1u);
  const auto& told = first->ws.messages[0];
  EXPECT_EQ(told.icon, Icon::Exclamation);
  EXPECT_EQ(told.text.rfind("无法写入恢复副本：" + settings.folder + "：这是一个文件夹", 0), 0u)
      << told.text;
  EXPECT_TRUE(reads_as_chinese(told.text.substr(told.text.find(settings.folder) + settings.folder.size())))
      << told.text;

  // Tried again after each delay, without a word more, with or without new changes.
  first->designer.wf_create_text_block(400, 1200, 300, 100, "2");
  first->letTimePass(5 * kDelay);
  EXPECT_EQ(first->ws.messages.size(), 1u);
  fs::remove(first->keeper->copyPath());  // the way is free again
  first->letTimePass(kDelay);
  ASSERT_EQ(copies().size(), 1u);
  engine::Canvas copy;
  ASSERT_EQ(copy.SetDataObject(copies()[0]), "");
  EXPECT_NE(copy.Find("text_1"), nullptr);

  // Protected again, a new failure is news again.
  fs::remove(first->keeper->copyPath());
  fs::create_directories(first->keeper->copyPath());
  first->designer.wf_create_r_block(400, 2000, 517, 244, "2");
  first->letTimePass(kDelay);
  EXPECT_EQ(first->ws.messages.size(), 2u);
}

TEST_F(Recovery, AFolderThatCannotBeMadeIsToldWhenACopyIsDueAndTakenOnceItCanBe) {
  std::ofstream(path("blocker")) << "x";
  RecoverySettings blocked = settings;
  blocked.folder = path("blocker") + "/recovery";
  Session session(blocked, locks);
  EXPECT_FALSE(session.keeper->active());
  EXPECT_TRUE(session.ws.messages.empty()) << "nothing to protect yet";
  session.drawTwoBlocksAndAConnector();
  session.letTimePass(kDelay);
  ASSERT_EQ(session.ws.messages.size(), 1u);
  EXPECT_EQ(session.ws.messages[0].text.rfind("无法写入恢复副本：" + blocked.folder + "：", 0), 0u)
      << session.ws.messages[0].text;

  fs::remove(path("blocker"));
  session.letTimePass(kDelay);
  EXPECT_TRUE(session.keeper->active());
  EXPECT_EQ(copies_in(blocked.folder).size(), 1u);
  EXPECT_EQ(session.ws.messages.size(), 1u);
}

// ---- What a copy holds ---------------------------------------------------------------------

TEST_F(Recovery, RecoveredDrawingIsWhatASaveAtTheTimeOfTheCopyWrites) {
  // A twin draws the same and saves it as the copy is taken: the reference text.
  auto twin = start();
  for (Session* session : {first.get(), twin.get()}) {
    session->drawTwoBlocksAndAConnector();
    session->designer.wf_create_text_block(400, 1200, 300, 100, "2");
    session->designer.wf_modifydw("text_1.text='备注：~r~n第二行 it~'s'");
    session->select("rr_1");
    session->designer.cb_6_clicked();  // 显示网格
    ASSERT_NE(session->canvas.Find("grid_line1"), nullptr);
  }
  if (HasFatalFailure()) return;
  const std::string expected = twin->saveAs(path("twin.PSR"));
  twin.reset();

  // The copy is taken, and the drawing changes before the worker writes it.
  first->platform.advance(kDelay);
  first->ws.runPosted();
  ASSERT_EQ(first->platform.tasks.size(), 1u);
  first->designer.wf_modifydw("oval_1.x=3000 destroy text_1");
  first->platform.runTasks();
  // Still selected on screen: the highlight and the handles are the view's.
  EXPECT_TRUE(first->designer.selection().highlighted(first->designer.model().node_named("rr_1")));
  ASSERT_TRUE(first->designer.selection().handle_frame());
  // What the view alone shows is no part of the copy, as of a save.
  const std::string copy = read_file(first->keeper->copyPath());
  EXPECT_EQ(copy.find("name=grid_line"), std::string::npos);
  EXPECT_EQ(copy.find("name=resize_"), std::string::npos);
  first.reset();

  auto next = start();
  next->keeper->offerAbandonedCopies();
  ASSERT_EQ(next->ws.messages.size(), 1u);
  EXPECT_EQ(next->saveAs(path("recovered.PSR")), expected);
}

TEST_F(Recovery, TheWindowsZoomIsNoPartOfTheCopy) {
  first->drawTwoBlocksAndAConnector();
  const std::string width = first->canvas.Describe("sizing_grid.width");
  const std::string height = first->canvas.Describe("sizing_grid.height");
  first->designer.wf_set_zoom(0.1f);  // zoomed out: the background grows under what shows
  ASSERT_NE(first->canvas.Describe("sizing_grid.width"), width);
  first->letTimePass(kDelay);
  ASSERT_EQ(copies().size(), 1u);
  engine::Canvas copy;
  ASSERT_EQ(copy.SetDataObject(copies()[0]), "");
  EXPECT_EQ(copy.Describe("sizing_grid.width"), width);
  EXPECT_EQ(copy.Describe("sizing_grid.height"), height);
}

// ---- When a copy goes ----------------------------------------------------------------------

struct Discard {
  const char* label;
  std::function<void(Recovery&, Session&)> act;
  bool copy_stays;
};

class Discards : public Recovery, public ::testing::WithParamInterface<Discard> {};

TEST_P(Discards, CopyGoesWithTheDrawingOnlyWhenTheDrawingGoes) {
  Session& s = *first;
  s.drawTwoBlocksAndAConnector();
  s.letTimePass(kDelay);
  ASSERT_EQ(copies().size(), 1u);

  GetParam().act(*this, s);
  s.ws.runPosted();
  s.platform.runTasks();
  EXPECT_EQ(copies().size(), GetParam().copy_stays ? 1u : 0u);

  // A drawing that replaced the given-up one holds no change of its own: no copy of it.
  if (!GetParam().copy_stays) {
    s.letTimePass(60 * kDelay);
    EXPECT_TRUE(copies().empty());
  }
}

constexpr int kAnswerYes = 1, kAnswerNo = 2, kAnswerCancel = 3;

INSTANTIATE_TEST_SUITE_P(
    Recovery, Discards,
    ::testing::Values(
        Discard{"saved",
                [](Recovery& t, Session& s) { s.saveAs(t.path("saved.PSR")); }, false},
        Discard{"save_dialog_cancelled",
                [](Recovery&, Session& s) { s.designer.ue_save(); }, true},
        Discard{"new_flow_answered_no",
                [](Recovery&, Session& s) {
                  s.ws.messageAnswers.push_back(kAnswerNo);
                  s.designer.cb_13_clicked();
                },
                false},
        Discard{"new_flow_answered_yes_and_saved",
                [](Recovery& t, Session& s) {
                  s.ws.messageAnswers.push_back(kAnswerYes);
                  s.ws.fileAnswers.push_back({1, t.path("yes.PSR"), "yes.PSR"});
                  s.designer.cb_13_clicked();
                },
                false},
        Discard{"new_flow_cancelled",
                [](Recovery&, Session& s) {
                  s.ws.messageAnswers.push_back(kAnswerCancel);
                  s.designer.cb_13_clicked();
                },
                true},
        Discard{"open_answered_no",
                [](Recovery& t, Session& s) {
                  engine::Canvas other;
                  other.SetDataObject("d_flow_design_draw");
                  ASSERT_EQ(other.SaveAs(t.path("other.PSR")), "");
                  s.ws.messageAnswers.push_back(kAnswerNo);
                  s.ws.fileAnswers.push_back({1, t.path("other.PSR"), "other.PSR"});
                  s.designer.ue_load();
                },
                false},
        Discard{"open_answered_no_then_dialog_cancelled",
                [](Recovery&, Session& s) {
                  s.ws.messageAnswers.push_back(kAnswerNo);
                  s.designer.ue_load();
                },
                true},
        Discard{"open_of_an_unreadable_file",
                [](Recovery& t, Session& s) {
                  std::ofstream(t.path("bad.PSR")) << "not a drawing\n";
                  s.ws.messageAnswers.push_back(kAnswerNo);
                  s.ws.fileAnswers.push_back({1, t.path("bad.PSR"), "bad.PSR"});
                  s.designer.ue_load();
                },
                true},
        Discard{"close_answered_no_then_exit",
                [](Recovery&, Session& s) {
                  s.ws.messageAnswers.push_back(kAnswerNo);
                  ASSERT_EQ(s.designer.closequery(), 0);
                  s.keeper->finish();
                },
                false},
        Discard{"close_cancelled",
                [](Recovery&, Session& s) {
                  s.ws.messageAnswers.push_back(kAnswerCancel);
                  ASSERT_EQ(s.designer.closequery(), 1);
                },
                true},
        Discard{"designer_gone_without_exit",
                [](Recovery& t, Session&) {
                  t.first->keeper.reset();
                  t.first->keeper = std::make_unique<RecoveryKeeper>(
                      t.first->designer.document(), t.first->designer.canvas(),
                      t.first->designer.window_system(), t.first->platform, t.settings);
                },
                true}),
    [](const ::testing::TestParamInfo<Discard>& info) { return std::string(info.param.label); });

// ---- Offering copies at start ----------------------------------------------------------------

TEST_F(Recovery, AnAbandonedCopyIsOfferedAndYesOpensItAsTheModifiedDrawing) {
  const std::string own = path("审批流程.PSR");
  leaveCopyOfAChangedFileBehind(own);
  if (HasFatalFailure()) return;

  auto next = start();
  next->keeper->offerAbandonedCopies();
  ASSERT_EQ(next->ws.messages.size(), 1u);
  const auto& question = next->ws.messages[0];
  EXPECT_EQ(question.title, "流程设计器");
  EXPECT_EQ(question.icon, Icon::Question);
  EXPECT_EQ(question.buttons, Buttons::YesNo);
  EXPECT_EQ(question.text.rfind("发现未保存的流程：审批流程.PSR（20", 0), 0u) << question.text;
  EXPECT_TRUE(question.text.ends_with("）。是否恢复？")) << question.text;

  const w_flow_design& d = next->designer;
  EXPECT_TRUE(d.modified());
  EXPECT_EQ(d.file_name(), own);
  EXPECT_EQ(d.counters().of(NodeKind::Ellipse), 1);
  EXPECT_EQ(d.counters().of(NodeKind::RoundRectangle), 1);
  EXPECT_EQ(d.counters().of(NodeKind::Rectangle), 1);
  EXPECT_EQ(d.counters().connectors(), 1);
  EXPECT_NE(next->canvas.Find("r_1"), nullptr);
  EXPECT_NE(next->canvas.Find("line_1"), nullptr);
  // The copy is now the new designer's own, and is kept as such.
  EXPECT_EQ(copies(), std::vector<std::string>{next->keeper->copyPath()});
  next->letTimePass(60 * kDelay);
  EXPECT_EQ(copies().size(), 1u);
  // A later save goes to the drawing's own file, asking as usual.
  next->designer.ue_save();
  ASSERT_EQ(next->ws.fileDialogs.size(), 1u);
  EXPECT_TRUE(next->designer.modified());
}

TEST_F(Recovery, ARecoveredDrawingsOwnFileRewrittenByAnotherProgramIsNotWrittenOverUnasked) {
  const std::string own = path("审批流程.PSR");
  leaveCopyOfAChangedFileBehind(own);
  if (HasFatalFailure()) return;
  auto next = start();
  next->keeper->offerAbandonedCopies();
  ASSERT_EQ(next->designer.file_name(), own) << "the copy was recovered";
  next->ws.messages.clear();

  // From the recovery on, the file is watched as an opened one is.
  const std::string theirs = "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\nrow\n";
  std::ofstream(own, std::ios::binary | std::ios::trunc) << theirs;
  next->ws.messageAnswers.push_back(3);  // 取消
  next->designer.ue_save_current();
  ASSERT_EQ(next->ws.messages.size(), 1u);
  EXPECT_EQ(next->ws.messages[0].text.rfind("文件已被其他程序修改。", 0), 0u)
      << next->ws.messages[0].text;
  EXPECT_EQ(read_file(own), theirs);
  EXPECT_TRUE(next->designer.modified());
}

TEST_F(Recovery, TheGridShownWhenTheCopyWasTakenIsNotPartOfTheRecoveredDrawing) {
  first->drawTwoBlocksAndAConnector();
  first->designer.cb_6_clicked();  // the grid is the view's, not the drawing's
  leaveCopyBehind();
  if (HasFatalFailure()) return;

  auto next = start();  // its grid is hidden
  next->keeper->offerAbandonedCopies();
  ASSERT_NE(next->canvas.Find("line_1"), nullptr) << "the copy was not opened";
  for (const engine::Object* object : next->canvas.CreationOrder())
    EXPECT_FALSE(kinds::is_grid_line(object->name)) << object->name;
  next->designer.cb_6_clicked();
  EXPECT_TRUE(next->designer.grid_shown()) << "the first press shows the grid";
}

TEST_F(Recovery, NoDeletesTheCopyAndKeepsTheNewDrawing) {
  leaveCopyBehind();
  if (HasFatalFailure()) return;
  auto next = start();
  next->ws.messageAnswers.push_back(kAnswerNo);
  next->keeper->offerAbandonedCopies();
  ASSERT_EQ(next->ws.messages.size(), 1u);
  EXPECT_NE(next->ws.messages[0].text.find("未命名"), std::string::npos);
  EXPECT_TRUE(copies().empty());
  EXPECT_EQ(next->canvas.Find("oval_1"), nullptr);
  EXPECT_FALSE(next->designer.modified());

  auto third = start();
  third->keeper->offerAbandonedCopies();
  EXPECT_TRUE(third->ws.messages.empty());
}

TEST_F(Recovery, ARunningDesignersCopyIsNeverOffered) {
  first->drawTwoBlocksAndAConnector();
  first->letTimePass(kDelay);
  ASSERT_EQ(copies().size(), 1u);

  auto second = start();
  second->keeper->offerAbandonedCopies();
  EXPECT_TRUE(second->ws.messages.empty());
  EXPECT_EQ(copies().size(), 1u);
  EXPECT_NE(second->keeper->copyPath(), first->keeper->copyPath());
}

struct Damage {
  const char* label;
  std::string content;  // of the copy
  bool asked;           // the copy looks like one until it is read whole
};

class DamagedCopies : public Recovery, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCopies, AreSetAsideWithTheReasonAndTheStartGoesOn) {
  // A good copy sorts after the damaged one, so it is offered after the report.
  leaveCopyBehind();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(fs::exists(copies()[0]));
  const std::string damaged = settings.folder + "/aaa-damaged.PSR";
  std::ofstream(damaged, std::ios::binary) << GetParam().content;

  auto next = start();
  next->keeper->offerAbandonedCopies();

  const auto& messages = next->ws.messages;
  const std::size_t report = GetParam().asked ? 1 : 0;
  ASSERT_EQ(messages.size(), report + 2) << messages.back().text;
  EXPECT_EQ(messages[report].icon, Icon::Exclamation);
  EXPECT_EQ(messages[report].text.rfind("恢复的流程无法读取：", 0), 0u) << messages[report].text;
  EXPECT_NE(messages[report].text.find("aaa-damaged.PSR.bad"), std::string::npos);
  EXPECT_TRUE(fs::exists(damaged + ".bad"));
  EXPECT_FALSE(fs::exists(damaged));
  // The good copy was offered next and opened.
  EXPECT_NE(messages.back().text.find("发现未保存的流程"), std::string::npos);
  EXPECT_NE(next->canvas.Find("line_1"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Recovery, DamagedCopies,
    ::testing::Values(
        Damage{"not_a_drawing", "\x89PNG\r\n\x1a\n garbage", false},
        Damage{"empty", "", false},
        Damage{"no_record", "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\nrow\n", false},
        Damage{"refused_line",
               "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n" +
                   copy_record_lines({"", 1700000000}) + "create ellipse(name=oval_1 x=oops)\n",
               true},
        Damage{"cut_off_mid_line",
               "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n" +
                   copy_record_lines({"/x/y.PSR", 1700000000}) + "create ellipse(name=oval_1 x=1",
               true}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.label); });

// ---- Files -------------------------------------------------------------------------------------

TEST(RecoveryFiles, FolderFollowsXdgStateHomeOrHome) {
  struct Case {
    const char* state_home;
    const char* home;
    const char* folder;
  };
  for (const Case& c : {Case{"/tmp/state", "/home/a", "/tmp/state/flowdesigner/recovery"},
                        Case{nullptr, "/home/a", "/home/a/.local/state/flowdesigner/recovery"},
                        Case{"", "/home/a", "/home/a/.local/state/flowdesigner/recovery"},
                        Case{"relative/state", "/home/a",
                             "/home/a/.local/state/flowdesigner/recovery"},
                        Case{nullptr, nullptr, ""}}) {
    EXPECT_EQ(recovery_folder(c.state_home, c.home), c.folder)
        << (c.state_home ? c.state_home : "(unset)");
  }
}

TEST_F(Recovery, FolderIsMadePrivate) {
  struct stat info {};
  ASSERT_EQ(::stat(settings.folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((root / "state").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // An existing folder that others could read is closed; a file in the way is refused.
  ASSERT_EQ(::chmod(settings.folder.c_str(), 0755), 0);
  EXPECT_EQ(make_private_folder(settings.folder), "");
  ASSERT_EQ(::stat(settings.folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::ofstream(path("file")) << "x";
  EXPECT_NE(make_private_folder(path("file") + "/recovery"), "");
  RecoverySettings blocked = settings;
  blocked.folder = path("file") + "/recovery";
  Session without(blocked, locks);
  EXPECT_FALSE(without.keeper->active());
  without.drawTwoBlocksAndAConnector();
  without.letTimePass(10 * kDelay);
  EXPECT_TRUE(without.platform.tasks.empty());
}

TEST(RecoveryFiles, DelayIsAWholeNumberOfSecondsOrFive) {
  struct Case {
    const char* value;
    int seconds;
  };
  for (const Case& c : {Case{nullptr, 5}, Case{"1", 1}, Case{"30", 30}, Case{"3600", 3600},
                        Case{"0", 5}, Case{"-2", 5}, Case{"3601", 5}, Case{"1.5", 5},
                        Case{"", 5}, Case{"abc", 5}, Case{"99999999999999999999", 5}}) {
    EXPECT_EQ(autosave_delay_seconds(c.value), c.seconds) << (c.value ? c.value : "(unset)");
  }
}

TEST(RecoveryFiles, RecordKeepsAnyPathIntact) {
  const TestFolder record_folder("flow_record");
  const std::string folder = record_folder.path().string();
  for (const std::string& own : {std::string(), std::string("/home/a/流程 一.PSR"),
                                std::string("/tmp/it's ~\"odd\"\nname\r\t.PSR")}) {
    const std::string copy = folder + "/c.PSR";
    std::ofstream(copy, std::ios::binary)
        << "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n"
        << copy_record_lines({own, 1712345678}) << "row\n";
    CopyRecord record;
    ASSERT_EQ(read_copy_record(copy, record), "");
    EXPECT_EQ(record.own_file, own);
    EXPECT_EQ(record.written, 1712345678);
    engine::Canvas canvas;
    EXPECT_EQ(canvas.SetDataObject(copy), "");  // the drawing reader passes over the record
  }
}

}  // namespace
}  // namespace flow::testing
