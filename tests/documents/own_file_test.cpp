// The drawing's own file shared with others: the locks through which this user's designers
// tell each other which files they have open, what a save remembers of the file, and the
// questions before a designer opens a file another one has open or writes over changes that
// someone else made to its file.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "documents/drawing_locks.h"
#include "documents/file_identity.h"
#include "tests/flowdata/flowdata_fixture.h"
#include "tests/support/program_run.h"
#include "tests/support/stop_test.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// ---- the locks ----------------------------------------------------------------------------

TEST(DrawingLocks, AFileHeldByOneDesignerIsSeenHeldByAnotherUntilItIsGivenBack) {
  TestFolder folder("flow_locks");
  const std::string locks = folder.file("open");
  fs::create_directories(folder / "drawings" / "sub");
  const std::string file = folder.file("drawings/流程.PSR");
  // Another spelling of the same file: through "." and "..".
  const std::string same = folder.file("drawings/sub/../流程.PSR");
  DrawingLocks first(locks), second(locks);

  EXPECT_FALSE(second.heldElsewhere(file)) << "nobody holds it yet";
  ASSERT_TRUE(first.hold(file));
  EXPECT_FALSE(first.heldElsewhere(file)) << "its own file is not another's";
  EXPECT_TRUE(second.heldElsewhere(file));
  EXPECT_TRUE(second.heldElsewhere(same));
  EXPECT_FALSE(second.hold(same)) << "a held file cannot be taken";
  EXPECT_EQ(second.held(), "");

  first.release();
  EXPECT_FALSE(second.heldElsewhere(file));
  ASSERT_TRUE(second.hold(file));
  EXPECT_TRUE(first.heldElsewhere(file));
  // Holding another file gives the first one back.
  ASSERT_TRUE(second.hold(folder.file("drawings/另一个.PSR")));
  EXPECT_FALSE(first.heldElsewhere(file));
}

TEST(DrawingLocks, ADesignerThatEndsHoweverItEndsGivesItsLockBack) {
  TestFolder folder("flow_locks");
  const std::string locks = folder.file("open");
  const std::string file = folder.file("流程.PSR");
  {
    DrawingLocks gone(locks);
    ASSERT_TRUE(gone.hold(file));
  }
  DrawingLocks here(locks);
  EXPECT_FALSE(here.heldElsewhere(file)) << "given back as the designer ended";

  // A designer killed while it holds the file.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    DrawingLocks killed(locks);
    const char held = killed.hold(file) ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    ::pause();
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(held, 'y');
  EXPECT_TRUE(here.heldElsewhere(file)) << "held by another process";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_FALSE(here.heldElsewhere(file)) << "a killed designer holds nothing";
  EXPECT_TRUE(here.hold(file));
}

TEST(DrawingLocks, TheFolderIsTheSessionsRuntimeFolderOrBesideTheRecoveryCopies) {
  struct Case {
    const char *runtime, *state, *home, *folder;
  };
  const Case cases[] = {
      {"/run/user/7", "/s", "/h", "/run/user/7/flowdesigner/open"},
      {nullptr, "/s", "/h", "/s/flowdesigner/open"},
      {"relative", nullptr, "/h", "/h/.local/state/flowdesigner/open"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(open_drawings_folder(c.runtime, c.state, c.home), c.folder)
        << (c.runtime ? c.runtime : "-") << " " << (c.state ? c.state : "-");
}

// ---- what is remembered of a file ---------------------------------------------------------------

TEST(OwnFileIdentity, OnlyOtherBytesOrAFileGoneCountAsAChange) {
  TestFolder folder("flow_identity");
  const fs::path file = folder / "流程.PSR";
  struct Case {
    const char* what;
    std::function<void()> change;
    FileChange seen;
  };
  const Case cases[] = {
      {"nothing", [] {}, FileChange::None},
      {"only its time", [&] { fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1)); },
       FileChange::None},
      {"other bytes of the same size, at the same time",
       [&] {
         const auto time = fs::last_write_time(file);
         write_file(file, "FLOWDESIGN PSR 1\nlayout x\n");
         fs::last_write_time(file, time);
       },
       FileChange::Changed},
      {"a longer text", [&] { write_file(file, "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\nrow\n"); },
       FileChange::Changed},
      {"removed", [&] { fs::remove(file); }, FileChange::Gone},
      {"a pipe in its place", [&] { fs::remove(file); ::mkfifo(file.c_str(), 0666); }, FileChange::Gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    write_file(file, "FLOWDESIGN PSR 1\nlayout d\n");
    const FileIdentity remembered = identify_file(file.string());
    ASSERT_TRUE(remembered.exists);
    c.change();
    EXPECT_EQ(file_change_since(remembered, file.string()), c.seen);
  }
  EXPECT_EQ(file_change_since(FileIdentity{}, file.string()), FileChange::None)
      << "nothing remembered, nothing to compare";
}

// ---- the designer's questions -------------------------------------------------------------------

constexpr const char* kChanged = "文件已被其他程序修改。";
constexpr const char* kOpenElsewhere = "该文件已在另一个流程设计器中打开";
enum Answer { kOverwrite = 1, kSaveAs = 2, kCancel = 3 };

class OwnFile : public FlowDataTest {
 protected:
  OwnFile() : folder_("flow_own_file"), locks_(folder_.file("open")) {
    designer.document().use_drawing_locks(&locks_);
    draw.shape("oval_1", "开始");
    require(draw.error().empty(), draw.error());
    designer.wf_recountobject();
    file_ = folder_.file("流程.PSR");
    saveAs(file_);
    require(designer.file_name() == file_ && !designer.modified(), "the first save failed");
  }

  static FileDialogResult chosen(const std::string& full) {
    return {1, full, fs::path(full).filename().string()};
  }
  void saveAs(const std::string& path) {
    ws.fileAnswers.push_back(chosen(path));
    designer.ue_save();
  }
  void edit(const std::string& text) {
    designer.wf_modifydw("oval_1_text.text='" + text + "'");
    require(designer.modified(), "the edit did not mark the drawing modified");
  }
  // The questions about the own file shown since the last call.
  std::vector<FakeWindowSystem::Shown> questions() {
    std::vector<FakeWindowSystem::Shown> asked;
    for (const auto& shown : ws.messages)
      if (shown.text.rfind(kChanged, 0) == 0 || shown.text.rfind(kOpenElsewhere, 0) == 0)
        asked.push_back(shown);
    ws.messages.clear();
    return asked;
  }

  TestFolder folder_;
  DrawingLocks locks_;
  std::string file_;
};

TEST_F(OwnFile, ASaveOverAFileSomeoneElseChangedAsksAndDoesWhatTheUserChose) {
  const std::string theirs = "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\nrow\n";
  struct Case {
    const char* what;
    int answer;
    bool written;           // the drawing replaced their file
    const char* elsewhere;  // the file 另存为 saved to
  };
  const Case cases[] = {{"覆盖", kOverwrite, true, nullptr},
                        {"另存为", kSaveAs, false, "另存.PSR"},
                        {"取消", kCancel, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    saveAs(file_);  // the drawing's own file again, as it holds the drawing
    edit(std::string("改为") + c.what);
    write_file(file_, theirs);  // another program rewrites the file
    ws.messageAnswers.push_back(c.answer);
    if (c.elsewhere) ws.fileAnswers.push_back(chosen(folder_.file(c.elsewhere)));
    const std::size_t dialogs = ws.fileDialogs.size();
    designer.ue_save_current();

    const auto asked = questions();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find(file_), std::string::npos) << asked[0].text;
    EXPECT_EQ(asked[0].buttons, Buttons::OverwriteSaveAsCancel);
    EXPECT_EQ(program_run::readFile(file_) == theirs, !c.written);
    EXPECT_EQ(designer.modified(), c.answer == kCancel);
    EXPECT_EQ(ws.fileDialogs.size() - dialogs, c.elsewhere ? 1u : 0u);
    if (c.elsewhere) {
      EXPECT_EQ(designer.file_name(), folder_.file(c.elsewhere));
      engine::Canvas saved;
      ASSERT_EQ(saved.SetDataObject(folder_.file(c.elsewhere)), "");
      EXPECT_EQ(saved.Describe("oval_1_text.text"), std::string("改为") + c.what);
    } else {
      EXPECT_EQ(designer.file_name(), file_);
    }
  }
}

TEST_F(OwnFile, SavesTheFileHasNotSeenChangedSinceAskNothing) {
  edit("一");
  designer.ue_save_current();
  edit("二");
  designer.ue_save_current();
  // Touched by another program, its bytes the same: nothing of theirs would be lost.
  fs::last_write_time(file_, fs::last_write_time(file_) + std::chrono::minutes(5));
  edit("三");
  designer.ue_save_current();
  EXPECT_TRUE(questions().empty());
  EXPECT_FALSE(designer.modified());
  engine::Canvas saved;
  ASSERT_EQ(saved.SetDataObject(file_), "");
  EXPECT_EQ(saved.Describe("oval_1_text.text"), "三");
}

TEST_F(OwnFile, AFileDeletedWhileOpenIsNotMadeAgainUnasked) {
  edit("删除之后");
  fs::remove(file_);
  ws.messageAnswers.push_back(kCancel);
  designer.ue_save_current();
  auto asked = questions();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find("删除"), std::string::npos) << asked[0].text;
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_TRUE(designer.modified());

  // 覆盖 makes it again; the next save has nothing to ask.
  ws.messageAnswers.push_back(kOverwrite);
  designer.ue_save_current();
  EXPECT_EQ(questions().size(), 1u);
  EXPECT_TRUE(fs::exists(file_));
  edit("再改");
  designer.ue_save_current();
  EXPECT_TRUE(questions().empty());
}

TEST_F(OwnFile, TheCloseQuestionsSaveStopsWhenTheUserCancelsOverAChangedFile) {
  edit("关闭之前");
  write_file(file_, "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\nrow\n");
  ws.messageAnswers = {1, kCancel};  // 是: save; then 取消 over the changed file
  ws.fileAnswers.push_back(chosen(file_));
  EXPECT_EQ(designer.closequery(), 1) << "the window stays open";
  EXPECT_TRUE(designer.modified());
}

TEST_F(OwnFile, TwoDesignersOnOneFileAskBeforeOpeningAndBeforeWritingOverEachOther) {
  FakeWindowSystem other_ws;
  engine::Canvas other_canvas;
  ASSERT_EQ(other_canvas.SetDataObject("d_flow_design_draw"), "");
  w_flow_design other(other_canvas, other_ws);
  other.open();
  other.resize();
  DrawingLocks other_locks(folder_.file("open"));
  other.document().use_drawing_locks(&other_locks);

  // The second designer is told, and 取消 opens nothing.
  other_ws.messageAnswers.push_back(2);
  other.ue_open_file(file_);
  ASSERT_EQ(other_ws.messages.size(), 1u);
  EXPECT_EQ(other_ws.messages[0].text.rfind(kOpenElsewhere, 0), 0u) << other_ws.messages[0].text;
  EXPECT_NE(other_ws.messages[0].text.find(file_), std::string::npos);
  EXPECT_EQ(other_ws.messages[0].buttons, Buttons::OpenAnywayCancel);
  EXPECT_TRUE(other.file_name().empty());
  EXPECT_EQ(other_canvas.Find("oval_1"), nullptr);

  // 仍然打开 opens it.
  other_ws.messages.clear();
  other_ws.messageAnswers.push_back(1);
  other.ue_open_file(file_);
  EXPECT_EQ(other_ws.messages.size(), 1u);
  EXPECT_EQ(other.file_name(), file_);
  ASSERT_NE(other_canvas.Find("oval_1"), nullptr);

  // The first saves, the second saves after it: the second is asked, not silently first.
  edit("第一个设计器");
  designer.ue_save_current();
  EXPECT_TRUE(questions().empty());
  other.wf_modifydw("oval_1_text.text='第二个设计器'");
  other_ws.messages.clear();
  other_ws.messageAnswers.push_back(kCancel);
  other.ue_save_current();
  ASSERT_EQ(other_ws.messages.size(), 1u);
  EXPECT_EQ(other_ws.messages[0].text.rfind(kChanged, 0), 0u) << other_ws.messages[0].text;
  engine::Canvas saved;
  ASSERT_EQ(saved.SetDataObject(file_), "");
  EXPECT_EQ(saved.Describe("oval_1_text.text"), "第一个设计器");

  // A new drawing gives the file back: the second designer opens it again without a word.
  designer.wf_set_modified(false);
  designer.wf_new_flow();
  other_ws.messages.clear();
  other.wf_set_modified(false);
  other.ue_open_file(file_);
  EXPECT_TRUE(other_ws.messages.empty());
}

}  // namespace
}  // namespace flow::testing
