// Drawing files: save and reopen, the save questions of new flow, open and close, failed
// saves and opens, and what happens to the selection when the canvas is replaced.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "tests/flowdata/flowdata_fixture.h"
#include "tests/support/stop_test.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

namespace fs = std::filesystem;

const char* const kTitle = "流程设计器";
const char* const kNewFlowQuestion = "当前流程已有修改, 是否需要保存? ";
const char* const kCloseQuestion = "当前窗口已有修改, 是否需要保存? ";
const char* const kFilter = "请选择流程图文件(*.PSR),*.PSR";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Documents : public FlowDataTest {
 protected:
  Documents() = default;

  std::string path(const std::string& name) { return (folder / name).string(); }
  static FileDialogResult chosen(const std::string& full) {
    return {1, full, fs::path(full).filename().string()};
  }

  // A drawing with every kind of object, Chinese texts and descriptions.
  void draw_everything() {
    draw.shape("oval_1", "开始", "流程的起点");
    draw.shape("rr_1", "审批过程", "部门经理审批");
    draw.shape("r_1", "转填任务", "");
    draw.shape("p_1", "图片", "图片说明");
    draw.text_block("text_1", "备注：多行\r\n文本", "文本块说明");
    draw.connector(1, "oval_1", "rr_1", 0);
    draw.connector(2, "rr_1", "r_1", 1);
    draw.connector(3, "r_1", "text_1", 2);
    require(draw.error().empty(), "the drawing was refused: " + draw.error());
    designer.counters().of(NodeKind::Ellipse) = designer.counters().of(NodeKind::RoundRectangle) = designer.counters().of(NodeKind::Rectangle) = designer.counters().of(NodeKind::Picture) = 1;
    designer.counters().of(NodeKind::Text) = 1;
    designer.counters().connectors() = 3;
  }

  // Selects a block as a click does; a selection that fails stops the test.
  void select(const std::string& block) {
    const ::testing::AssertionResult selected = select_as_a_click_does(designer, block);
    require(static_cast<bool>(selected), selected.message());
  }

  // Every object's properties as describe answers them, one line per object.
  static std::string snapshot(const engine::Canvas& c) {
    static const char* const properties[] = {
        "type", "band", "x", "y", "width", "height", "x1", "y1", "x2", "y2", "text", "tag",
        "color", "border", "pen.color", "pen.style", "brush.color", "filename", "font.face",
        "font.height", "moveable", "resizeable", "visible"};
    std::string out;
    for (const engine::Object* object : c.CreationOrder()) {
      out += object->name;
      for (const char* property : properties)
        out += " " + std::string(property) + "=" + c.Describe(object->name + "." + property);
      out += "\n";
    }
    return out;
  }

  TestFolder folder_owner_{"flow_documents"};
  fs::path folder = folder_owner_.path();
};

TEST_F(Documents, SaveAndReopenKeepsEveryObjectButNotTheSelection) {
  draw_everything();
  const std::string before = snapshot(canvas);
  select("rr_1");
  const std::string file = path("流程一.PSR");
  ws.fileAnswers.push_back(chosen(file));
  ws.directoryAfterDialog = "/somewhere/else";

  designer.cb_5_clicked();  // 保存 posts the save
  EXPECT_TRUE(ws.fileDialogs.empty());
  ws.runPosted();

  ASSERT_EQ(ws.fileDialogs.size(), 1u);
  EXPECT_TRUE(ws.fileDialogs[0].save);
  EXPECT_EQ(ws.fileDialogs[0].title, "保存文件");
  EXPECT_EQ(ws.fileDialogs[0].extension, "PSR");
  EXPECT_EQ(ws.fileDialogs[0].filter, kFilter);
  EXPECT_EQ(ws.cwd, "/home/analyst/flows");  // put back after the dialog
  EXPECT_EQ(ws.pointerLog, (std::vector<std::string>{"busy", "normal"}));
  EXPECT_EQ(ws.windowRedrawLog, (std::vector<bool>{false, true}));
  EXPECT_TRUE(ws.messages.empty());
  EXPECT_FALSE(designer.modified());
  EXPECT_EQ(designer.selected_object(), "");

  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(file), "");
  EXPECT_EQ(snapshot(reopened), before);  // own colours, no handles
  EXPECT_EQ(reopened.Find("resize_lt"), nullptr);
  EXPECT_EQ(reopened.Describe("rr_1_text.color"), "0");
  EXPECT_EQ(reopened.RowCount(), 1);
}

TEST_F(Documents, OpenReplacesTheDrawingAndRebuildsTheCounters) {
  {
    engine::Canvas other;
    other.SetDataObject("d_flow_design_draw");
    other.InsertRow(0);
    DrawingBuilder b(other);
    b.shape("oval_1", "甲");
    b.shape("oval_4", "乙");
    b.connector(7, "oval_1", "oval_4");
    ASSERT_EQ(b.error(), "");
    ASSERT_EQ(other.SaveAs(path("other.PSR")), "");
  }
  draw.shape("r_1");
  designer.wf_set_modified(false);
  designer.ue_create_oval();
  ws.fileAnswers.push_back(chosen(path("other.PSR")));
  ws.directoryAfterDialog = "/somewhere/else";

  designer.ue_load();

  ASSERT_EQ(ws.fileDialogs.size(), 1u);
  EXPECT_FALSE(ws.fileDialogs[0].save);
  EXPECT_EQ(ws.fileDialogs[0].title, "选择文件");
  EXPECT_EQ(ws.fileDialogs[0].extension, "PSR");
  // Drawing files are the first choice; BPMN models come after them.
  EXPECT_EQ(ws.fileDialogs[0].filter.rfind(std::string(kFilter) + ",", 0), 0u) << ws.fileDialogs[0].filter;
  EXPECT_NE(ws.fileDialogs[0].filter.find("*.bpmn"), std::string::npos);
  EXPECT_EQ(ws.cwd, "/home/analyst/flows");
  EXPECT_EQ(ws.pointerLog, (std::vector<std::string>{"busy", "normal"}));
  EXPECT_EQ(ws.windowRedrawLog, (std::vector<bool>{false, true}));
  EXPECT_EQ(canvas.Find("r_1"), nullptr);
  EXPECT_EQ(canvas.Describe("oval_4_text.text"), "乙");
  EXPECT_EQ(designer.counters().of(NodeKind::Ellipse), 4);
  EXPECT_EQ(designer.counters().connectors(), 7);
  EXPECT_FALSE(designer.modified());
  EXPECT_EQ(designer.tool_state(), "oval_t");  // the armed tool stays armed
}

TEST_F(Documents, ReplacingTheCanvasForgetsTheSelectionOfTheOldDrawing) {
  // The opened drawing has an ellipse of the same name with a blue caption.
  {
    engine::Canvas other;
    other.SetDataObject("d_flow_design_draw");
    other.InsertRow(0);
    DrawingBuilder b(other);
    b.shape("oval_1", "新图");
    ASSERT_EQ(other.Modify("oval_1_text.color='16711680'"), "");
    ASSERT_EQ(other.SaveAs(path("blue.PSR")), "");
  }
  struct Case {
    const char* label;
    std::function<void()> replace;
    std::string caption_color;  // of oval_1_text in the new drawing
  };
  const Case cases[] = {
      {"open",
       [this] {
         ws.fileAnswers.push_back(chosen(path("blue.PSR")));
         designer.ue_load();
       },
       "16711680"},
      {"new flow", [this] { designer.wf_new_flow(); }, "!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    canvas.SetDataObject("d_flow_design_draw");
    canvas.InsertRow(0);
    draw.shape("oval_1", "旧图");
    select("oval_1");
    designer.tools().arm_connecting();
    designer.tools().start() = "oval_1";
    designer.wf_set_modified(false);

    c.replace();

    EXPECT_EQ(designer.selected_object(), "");
    EXPECT_FALSE(anythingRed());
    EXPECT_FALSE(handleFrame());
    EXPECT_EQ(designer.tools().start(), "");
    EXPECT_EQ(designer.tools().end(), "");
    EXPECT_EQ(canvas.Pointer(), "join1.cur");  // the connector tool waits for a start again
    EXPECT_FALSE(designer.modified());
    // What the next click does to the old selection now touches nothing.
    designer.ue_cancelselect();
    EXPECT_EQ(canvas.Describe("oval_1_text.color"), c.caption_color);
    EXPECT_EQ(canvas.Find("resize_lt"), nullptr);
  }
}

TEST_F(Documents, NewFlowGivesTheEmptyLayoutWithItsRowAndKeepsTheState) {
  draw_everything();
  designer.wf_set_modified(false);
  designer.wf_new_flow();
  EXPECT_TRUE(ws.messages.empty());
  EXPECT_EQ(canvas.DataObject(), "d_flow_design_draw");
  EXPECT_EQ(canvas.Find("oval_1"), nullptr);
  EXPECT_EQ(canvas.RowCount(), 1);
  EXPECT_EQ(canvas.Describe("sizing_grid.x"), "0");
  EXPECT_EQ(canvas.Describe("sizing_grid.y"), "0");
  // Under the whole grid area (the default window is smaller than it).
  EXPECT_EQ(canvas.Describe("sizing_grid.width"), std::to_string(designer.grid_width()));
  EXPECT_EQ(canvas.Describe("sizing_grid.height"), std::to_string(designer.grid_height()));
  EXPECT_EQ(designer.counters().of(NodeKind::Ellipse), 1);  // counters are not reset
  EXPECT_FALSE(designer.modified());
}

// ---- the questions before changes would be lost ------------------------------------------

enum class Operation { NewFlow, Open, Close };
enum class Reply { Yes, No, Cancel };

struct QuestionCase {
  const char* label;
  Operation operation;
  Reply reply;
  bool save_confirmed;      // with Yes: whether the save dialog is confirmed
  std::vector<std::string> dialogs;  // file dialogs shown, in order
  bool drawing_kept;        // new flow / open: the old drawing is still on the canvas
  int close_result;         // close: 1 keeps the window open
  bool modified_after;
};

void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.label; }

class Questions : public Documents, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(Questions, AreAnsweredAsTheUserChose) {
  const QuestionCase& c = GetParam();
  draw.shape("oval_1", "未保存");
  {
    engine::Canvas other;
    other.SetDataObject("d_flow_design_draw");
    other.InsertRow(0);
    DrawingBuilder(other).shape("r_9");
    ASSERT_EQ(other.SaveAs(path("stored.PSR")), "");
  }
  designer.wf_set_modified(true);
  ws.messageAnswers.push_back(c.reply == Reply::Yes ? 1 : c.reply == Reply::No ? 2 : 3);
  if (c.reply == Reply::Yes)
    ws.fileAnswers.push_back(c.save_confirmed ? chosen(path("saved.PSR")) : FileDialogResult{});
  if (c.operation == Operation::Open) ws.fileAnswers.push_back(chosen(path("stored.PSR")));

  int result = -1;
  switch (c.operation) {
    case Operation::NewFlow: designer.cb_13_clicked(); break;
    case Operation::Open: designer.cb_9_clicked(); ws.runPosted(); break;
    case Operation::Close: result = designer.closequery(); break;
  }

  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].title, kTitle);
  EXPECT_EQ(ws.messages[0].text,
            c.operation == Operation::Close ? kCloseQuestion : kNewFlowQuestion);
  EXPECT_EQ(ws.messages[0].icon, Icon::Question);
  EXPECT_EQ(ws.messages[0].buttons, Buttons::YesNoCancel);
  std::vector<std::string> dialogs;
  for (const auto& d : ws.fileDialogs) dialogs.push_back(d.title);
  EXPECT_EQ(dialogs, c.dialogs);
  EXPECT_EQ(designer.modified(), c.modified_after);
  EXPECT_EQ(fs::exists(path("saved.PSR")), c.reply == Reply::Yes && c.save_confirmed);
  if (c.operation == Operation::Close) {
    EXPECT_EQ(result, c.close_result);
  } else {
    EXPECT_EQ(canvas.Find("oval_1") != nullptr, c.drawing_kept);
    if (!c.drawing_kept && c.operation == Operation::Open) {
      EXPECT_NE(canvas.Find("r_9"), nullptr);
    }
  }
}

const std::string kSave = "保存文件", kOpen = "选择文件";
const QuestionCase kQuestions[] = {
    {"NewFlowYesSaveCancelled", Operation::NewFlow, Reply::Yes, false, {kSave}, true, 0, true},
    {"NewFlowYesSaved", Operation::NewFlow, Reply::Yes, true, {kSave}, false, 0, false},
    {"NewFlowNo", Operation::NewFlow, Reply::No, false, {}, false, 0, true},
    {"NewFlowCancel", Operation::NewFlow, Reply::Cancel, false, {}, true, 0, true},
    {"OpenYesSaveCancelled", Operation::Open, Reply::Yes, false, {kSave}, true, 0, true},
    {"OpenYesSaved", Operation::Open, Reply::Yes, true, {kSave, kOpen}, false, 0, false},
    // The opened drawing is the one in its file: nothing to save any more.
    {"OpenNo", Operation::Open, Reply::No, false, {kOpen}, false, 0, false},
    {"OpenCancel", Operation::Open, Reply::Cancel, false, {}, true, 0, true},
    {"CloseYesSaveCancelled", Operation::Close, Reply::Yes, false, {kSave}, true, 1, true},
    {"CloseYesSaved", Operation::Close, Reply::Yes, true, {kSave}, true, 0, false},
    {"CloseNo", Operation::Close, Reply::No, false, {}, true, 0, true},
    {"CloseCancel", Operation::Close, Reply::Cancel, false, {}, true, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Documents, Questions, ::testing::ValuesIn(kQuestions),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Documents, NothingIsAskedWhileTheDrawingIsUnmodified) {
  draw.shape("oval_1");
  designer.wf_set_modified(false);
  EXPECT_EQ(designer.closequery(), 0);
  designer.ue_load();  // the open dialog is cancelled
  designer.wf_new_flow();
  EXPECT_TRUE(ws.messages.empty());
  ASSERT_EQ(ws.fileDialogs.size(), 1u);
  EXPECT_EQ(ws.fileDialogs[0].title, "选择文件");
  EXPECT_EQ(canvas.Find("oval_1"), nullptr);
}

TEST_F(Documents, CancelledSaveDialogLeavesTheModifiedMarkAsItWas) {
  for (bool modified : {false, true}) {
    designer.wf_set_modified(modified);
    designer.ue_save();
    EXPECT_EQ(designer.modified(), modified);
  }
  EXPECT_TRUE(ws.pointerLog.empty());
  EXPECT_EQ(ws.cwd, "/home/analyst/flows");
}

// ---- failures ----------------------------------------------------------------------------

TEST_F(Documents, FailedSaveIsReportedAndTheDrawingStaysModified) {
  draw_everything();
  const std::string blocker = path("x.txt");
  { std::ofstream(blocker) << "keep me"; }
  struct Case {
    const char* label;
    std::string target;
    const char* reason;  // in Chinese, before the canvas's English detail
  };
  const Case cases[] = {{"under a regular file", blocker + "/drawing.PSR", "文件夹不存在"},
                        {"missing folder", path("no/such/folder/drawing.PSR"), "文件夹不存在"},
                        {"a folder", folder.string(), "这是一个文件夹，不是文件"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ws.messages.clear();
    designer.wf_set_modified(false);
    ws.fileAnswers.push_back(chosen(c.target));
    designer.ue_save();
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].title, kTitle);
    EXPECT_EQ(ws.messages[0].text.rfind("保存文件失败：" + std::string(c.reason) + "\n（", 0), 0u)
        << ws.messages[0].text;
    EXPECT_EQ(ws.messages[0].icon, Icon::Exclamation);
    EXPECT_EQ(ws.messages[0].buttons, Buttons::Ok);
    EXPECT_TRUE(designer.modified());
    EXPECT_FALSE(ws.busy);
    EXPECT_TRUE(ws.windowRedraw);
  }
  EXPECT_EQ(read_file(blocker), "keep me");
  // Nothing was left behind in the folder but the blocker.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  // Yes on close with a failing save keeps the window open.
  ws.messageAnswers.push_back(1);
  ws.fileAnswers.push_back(chosen(blocker + "/drawing.PSR"));
  EXPECT_EQ(designer.closequery(), 1);
}

TEST_F(Documents, ReadOnlyFileIsRefusedWithItsPathAndTheDrawingStaysModified) {
  draw_everything();
  const std::string own = path("own.PSR");
  ws.fileAnswers.push_back(chosen(own));
  designer.ue_save();
  ASSERT_EQ(designer.file_name(), own);
  const std::string locked = path("只读.PSR");
  { std::ofstream(locked) << "a drawing kept as it is"; }
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  designer.wf_modifydw("oval_1_text.text='改过'");
  ASSERT_TRUE(designer.modified());

  ws.fileAnswers.push_back(chosen(locked));
  designer.ue_save();
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].text, "文件是只读的：" + locked);
  EXPECT_EQ(ws.messages[0].icon, Icon::Exclamation);
  EXPECT_TRUE(designer.modified());
  EXPECT_EQ(designer.file_name(), own);  // still the drawing's own file
  EXPECT_EQ(read_file(locked), "a drawing kept as it is");
  EXPECT_EQ(fs::status(locked).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  // Saving to its own file, once that has become read-only, is refused the same way.
  const std::string own_before = read_file(own);
  fs::permissions(own, fs::perms::owner_read);
  designer.ue_save_current();
  ASSERT_EQ(ws.messages.size(), 2u);
  EXPECT_EQ(ws.messages[1].text, "文件是只读的：" + own);
  EXPECT_TRUE(designer.modified());
  EXPECT_EQ(read_file(own), own_before);
}

TEST_F(Documents, APipeIsNeitherReplacedBySaveNorReadAsADrawing) {
  draw_everything();
  const std::string pipe = path("管道.PSR");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  const std::string before = snapshot(canvas);

  ws.fileAnswers.push_back(chosen(pipe));
  designer.ue_save();
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].text, "不是普通文件：" + pipe);
  EXPECT_EQ(ws.messages[0].icon, Icon::Exclamation);
  EXPECT_TRUE(designer.modified());
  EXPECT_TRUE(designer.file_name().empty()) << "the pipe did not become the drawing's file";
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));

  // Opened, it is told as what it is, not as a missing file, and the drawing stays.
  designer.wf_set_modified(false);
  ws.fileAnswers.push_back(chosen(pipe));
  designer.ue_load();
  ASSERT_EQ(ws.messages.size(), 2u);
  EXPECT_EQ(ws.messages[1].text, "不是普通文件：" + pipe);
  EXPECT_EQ(snapshot(canvas), before);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
}

TEST_F(Documents, SaveOverAnExistingFileReplacesItWhole) {
  draw_everything();
  const std::string file = path("flow.PSR");
  { std::ofstream(file) << std::string(100000, 'x'); }
  ws.fileAnswers.push_back(chosen(file));
  designer.ue_save();
  EXPECT_TRUE(ws.messages.empty());
  engine::Canvas reopened;
  EXPECT_EQ(reopened.SetDataObject(file), "");
  EXPECT_EQ(snapshot(reopened), snapshot(canvas));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(Documents, FailedOpenIsReportedAndLeavesTheDrawingAsItWas) {
  draw_everything();
  const std::string before = snapshot(canvas);
  { std::ofstream(path("corrupt.PSR")) << "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\ncreate ellipse(name=\n"; }
  { std::ofstream(path("text.PSR")) << "这不是流程图\n"; }
  const std::pair<std::string, std::string> cases[] = {
      {path("corrupt.PSR"), "第 3 行无法读取："},
      {path("text.PSR"), "不是流程图文件"},
      {path("missing.PSR"), "文件不存在"},
      {folder.string(), "这是一个文件夹，不是文件"}};
  for (const auto& [file, reason] : cases) {
    SCOPED_TRACE(file);
    ws.messages.clear();
    designer.wf_set_modified(false);
    ws.fileAnswers.push_back(chosen(file));
    designer.ue_load();
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].title, kTitle);
    EXPECT_EQ(ws.messages[0].text.rfind("打开文件失败：" + reason, 0), 0u) << ws.messages[0].text;
    EXPECT_NE(ws.messages[0].text.find(file), std::string::npos) << "the detail names the file";
    EXPECT_EQ(ws.messages[0].icon, Icon::Exclamation);
    EXPECT_EQ(ws.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(snapshot(canvas), before);
    EXPECT_EQ(canvas.RowCount(), 1);
    EXPECT_EQ(designer.counters().connectors(), 3);
    EXPECT_FALSE(designer.modified());
    EXPECT_FALSE(ws.busy);
    EXPECT_TRUE(ws.windowRedraw);
  }
}

// ---- the drawing's own file ------------------------------------------------------------------

TEST_F(Documents, OwnFileIsSetByOpenAndSaveAndClearedByNewFlow) {
  draw_everything();
  const std::string first = path("一.PSR"), second = path("二.PSR");
  EXPECT_EQ(designer.file_name(), "");
  struct Step {
    const char* label;
    std::function<void()> act;
    std::string own_file;
    bool told = true;  // false: nothing about the document changed
  };
  const Step steps[] = {
      {"save", [&] { ws.fileAnswers.push_back(chosen(first)); designer.ue_save(); }, first},
      {"save as", [&] { ws.fileAnswers.push_back(chosen(second)); designer.ue_save(); }, second},
      {"cancelled save", [&] { designer.ue_save(); }, second, false},
      {"failed save", [&] { ws.fileAnswers.push_back(chosen(path("no/such/x.PSR"))); designer.ue_save(); }, second},
      {"open", [&] { designer.wf_set_modified(false); ws.fileAnswers.push_back(chosen(first)); designer.ue_load(); }, first},
      {"failed open", [&] { ws.fileAnswers.push_back(chosen(path("missing.PSR"))); designer.ue_load(); }, first},
      {"new flow", [&] { designer.wf_set_modified(false); designer.wf_new_flow(); }, ""},
      {"open by name", [&] { designer.ue_open_file(second); }, second},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    const int changes = ws.documentChanges;
    step.act();
    EXPECT_EQ(designer.file_name(), step.own_file);
    // The window is told, so that its title can follow.
    if (step.told) {
      EXPECT_GT(ws.documentChanges, changes);
    } else {
      EXPECT_EQ(ws.documentChanges, changes);
    }
  }
}

TEST_F(Documents, SaveToOwnFileWritesWithoutADialogAndDropsTheSelection) {
  draw_everything();
  const std::string file = path("流程.PSR");
  ws.fileAnswers.push_back(chosen(file));
  designer.ue_save();
  ASSERT_EQ(designer.file_name(), file);
  ws.fileDialogs.clear();
  ws.pointerLog.clear();

  ASSERT_EQ(canvas.Modify("rr_1_text.text='改过的名称'"), "");
  designer.wf_set_modified(true);
  select("rr_1");
  designer.ue_save_current();

  EXPECT_TRUE(ws.fileDialogs.empty());
  EXPECT_FALSE(designer.modified());
  EXPECT_EQ(designer.selected_object(), "");
  EXPECT_EQ(ws.pointerLog, (std::vector<std::string>{"busy", "normal"}));
  engine::Canvas reopened;
  ASSERT_EQ(reopened.SetDataObject(file), "");
  EXPECT_EQ(reopened.Describe("rr_1_text.text"), "改过的名称");
  EXPECT_EQ(reopened.Describe("rr_1_text.color"), "0");
  EXPECT_EQ(reopened.Find("resize_lt"), nullptr);
}

TEST_F(Documents, SaveToOwnFileOfANewDrawingAsksForTheName) {
  draw_everything();
  designer.wf_set_modified(true);  // drawn, never saved
  designer.ue_save_current();  // the dialog is cancelled
  ASSERT_EQ(ws.fileDialogs.size(), 1u);
  EXPECT_TRUE(ws.fileDialogs[0].save);
  EXPECT_TRUE(designer.modified());

  const std::string file = path("新.PSR");
  ws.fileAnswers.push_back(chosen(file));
  designer.ue_save_current();
  EXPECT_EQ(ws.fileDialogs.size(), 2u);
  EXPECT_EQ(designer.file_name(), file);
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(Documents, SaveToOwnFileThatCannotBeWrittenIsReportedAndStaysModified) {
  draw_everything();
  const std::string sub = path("sub");
  fs::create_directories(sub);
  const std::string file = sub + "/流程.PSR";
  ws.fileAnswers.push_back(chosen(file));
  designer.ue_save();
  fs::remove_all(sub);  // the folder went away since

  designer.wf_set_modified(true);
  ws.messageAnswers.push_back(1);  // 覆盖: the file that went away is to be written again
  designer.ue_save_current();
  ASSERT_EQ(ws.messages.size(), 2u);
  EXPECT_EQ(ws.messages[0].text.rfind("文件已被其他程序修改。", 0), 0u) << ws.messages[0].text;
  EXPECT_EQ(ws.messages[1].text.rfind("保存文件失败：", 0), 0u) << ws.messages[1].text;
  EXPECT_TRUE(designer.modified());
  EXPECT_EQ(designer.file_name(), file);
  EXPECT_FALSE(ws.busy);
}

TEST_F(Documents, OpenByNameAsksTheQuestionOfOpenFirst) {
  const std::string file = path("别的.PSR");
  ws.fileAnswers.push_back(chosen(file));
  designer.ue_save();  // an empty drawing on disk
  draw_everything();
  designer.wf_set_modified(true);

  ws.messageAnswers.push_back(3);  // Cancel: nothing happens
  designer.ue_open_file(file);
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].text, kNewFlowQuestion);
  EXPECT_NE(canvas.Find("oval_1"), nullptr);

  ws.messageAnswers.push_back(2);  // No: the drawing is replaced without saving
  designer.ue_open_file(file);
  EXPECT_EQ(canvas.Find("oval_1"), nullptr);
  EXPECT_EQ(designer.file_name(), file);
  EXPECT_EQ(ws.fileDialogs.size(), 1u);  // only the first save asked for a name
}

TEST_F(Documents, OpenByNameOfAFileThatCannotBeReadKeepsTheDrawing) {
  draw_everything();
  const std::string before = snapshot(canvas);
  designer.wf_set_modified(false);
  designer.ue_open_file(path("missing.PSR"));
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].text.rfind("打开文件失败：", 0), 0u) << ws.messages[0].text;
  EXPECT_EQ(snapshot(canvas), before);
  EXPECT_EQ(designer.file_name(), "");
}

}  // namespace
}  // namespace flow::testing
