// Undo and redo through the designer, driven as a user drives it: presses, drags and releases
// on the canvas, the buttons, the context menus and the dialogs. Each action is compared
// through the drawing file the canvas writes: before it, after undo, after redo.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/quoting.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/saved_text.h"
#include "tests/support/stop_test.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

namespace fs = std::filesystem;

struct Point {
  int x, y;
};

class History : public OpenedDesigner {
 public:
  // The case table below drives the fixture from outside.
  using OpenedDesigner::canvas;
  using OpenedDesigner::designer;
  using OpenedDesigner::ws;


  // ---- what a user does ----------------------------------------------------------------------
  void press(Point at) {
    canvas.SetPointerPosition(at.x, at.y);
    designer.dw_drawing_clicked();
    ws.runPosted();
  }
  void release() {
    designer.dw_drawing_lbuttonup();
    ws.runPosted();
  }
  void click(Point at) {
    press(at);
    release();
  }
  // A press on `at`, the view moving (or sizing) what it grabbed, the release.
  void drag(Point at, const std::string& object, const std::string& assignments) {
    press(at);
    require_accepted(canvas.Modify(assignments), object + ": " + assignments);
    release();
  }
  void place(void (w_flow_design::*arm)(), Point at) {
    (designer.*arm)();
    click(at);
  }
  void connect(Point from, Point to) {
    designer.cb_2_clicked();
    ws.runPosted();
    click(from);
    click(to);
  }
  void rightClick(Point at, const std::string& item) {
    ws.menuAnswers.push_back(item);
    canvas.SetPointerPosition(at.x, at.y);
    designer.dw_drawing_rbuttondown();
    ws.runPosted();
  }
  void doubleClick(Point at, const std::string& name, const std::string& description) {
    click(at);
    ws.propertyAnswers.push_back({true, name, description});
    designer.dw_drawing_doubleclicked();
    release();
  }
  void deleteSelected(Point at) {
    click(at);
    designer.cb_4_clicked();
    ws.runPosted();
  }
  void undo() { designer.cb_14_clicked(); }
  void h_runPosted() { ws.runPosted(); }
  void redo() { designer.cb_15_clicked(); }

  // ---- where things are ------------------------------------------------------------------------
  const engine::Object& object(const std::string& name) {
    const engine::Object* found = canvas.Find(name);
    EXPECT_NE(found, nullptr) << name;
    static const engine::Object kNone;
    return found ? *found : kNone;
  }
  Point centre(const std::string& name) {
    const engine::Object& o = object(name);
    return {o.x + o.width / 2, o.y + o.height / 2};
  }
  // Inside a shape, left of its caption.
  Point shapeEdge(const std::string& name) {
    const engine::Object& o = object(name);
    return {o.x + 40, o.y + o.height / 2};
  }
  Point lineMiddle(const std::string& name) {
    const engine::Object& o = object(name);
    return {(o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2};
  }
  std::string box(const std::string& name, int dx, int dy, int dw = 0, int dh = 0) {
    const engine::Object& o = object(name);
    return name + ".x=" + std::to_string(o.x + dx) + " " + name + ".y=" + std::to_string(o.y + dy) +
           " " + name + ".width=" + std::to_string(o.width + dw) + " " + name +
           ".height=" + std::to_string(o.height + dh);
  }

  // ---- the drawing as its file holds it -------------------------------------------------------
  std::string Saved() { return saved_text(canvas, folder_ / "drawing.PSR"); }
  // The drawing without the selection's marks (the selection is dropped for it).
  std::string Plain() {
    designer.ue_cancelselect();
    return Saved();
  }
  static bool HoldsMarks(const std::string& saved) {
    return saved.find("resize_") != std::string::npos ||
           saved.find("color=255 ") != std::string::npos;
  }
  FileDialogResult chosen(const std::string& name) {
    const std::string full = (folder_ / name).string();
    return {1, full, name};
  }

  // An ellipse named 审批, a rectangle, a text block, and a connector from the ellipse to
  // the rectangle: all drawn by hand, then taken as the saved state.
  void DrawScene() {
    place(&w_flow_design::ue_create_oval, {1000, 700});
    place(&w_flow_design::ue_create_r, {2000, 700});
    place(&w_flow_design::ue_create_text, {1000, 1600});
    connect(shapeEdge("oval_1"), shapeEdge("r_1"));
    doubleClick(centre("oval_1_text"), "审批", "部门经理");
    designer.ue_cancelselect();
    ASSERT_NE(canvas.Find("line_1"), nullptr);
    ASSERT_EQ(canvas.Describe("oval_1_text.text"), "审批");
    canvas.ClearHistory();
    designer.wf_set_modified(false);
  }

  TestFolder folder_owner_{"flow_history"};
  fs::path folder_ = folder_owner_.path();
};

// ---- Each action: applied, undone, redone ----------------------------------------------------------

struct ActionCase {
  const char* label;
  std::function<void(History&)> act;
  const char* step;  // the step's name as the tooltip shows it after 撤销：
  std::function<void(History&)> prepare = nullptr;  // before the state compared with
};

class EachAction : public History, public ::testing::WithParamInterface<ActionCase> {};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.label; }

TEST_P(EachAction, IsOneStepTakenBackAndMadeAgainExactly) {
  const ActionCase& c = GetParam();
  DrawScene();
  if (HasFatalFailure()) return;
  if (c.prepare) {
    c.prepare(*this);
    canvas.ClearHistory();
    designer.wf_set_modified(false);
  }
  const std::string before = Plain();
  c.act(*this);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(designer.modified());
  EXPECT_EQ(canvas.HistorySteps(), 1u) << "the action is one step";
  EXPECT_EQ(designer.wf_undo_tip(), std::string("撤销：") + c.step);
  const std::string after = Plain();
  ASSERT_NE(after, before);

  click(centre("text_1"));  // something selected and highlighted when undo comes
  undo();
  // Undo drops the selection first: what the canvas holds now is what a save writes.
  const std::string undone = Saved();
  EXPECT_EQ(undone, before);
  EXPECT_FALSE(HoldsMarks(undone));
  EXPECT_TRUE(designer.selected_object().empty());
  EXPECT_FALSE(designer.modified()) << "back at the saved state";
  EXPECT_EQ(designer.wf_redo_tip(), std::string("重做：") + c.step);

  redo();
  EXPECT_EQ(Saved(), after);
  EXPECT_TRUE(designer.modified());
  undo();
  EXPECT_EQ(Saved(), before);
}

const ActionCase kActions[] = {
    {"PlaceEllipse", [](History& h) { h.place(&w_flow_design::ue_create_oval, {1000, 2600}); }, "放置 oval_2"},
    {"PlaceRoundRectangle", [](History& h) { h.place(&w_flow_design::ue_create_rr, {2000, 2600}); }, "放置 rr_1"},
    {"PlaceRectangle", [](History& h) { h.place(&w_flow_design::ue_create_r, {1000, 2600}); }, "放置 r_2"},
    {"PlaceTextBlock", [](History& h) { h.place(&w_flow_design::ue_create_text, {2000, 2600}); }, "放置 text_2"},
    {"PlacePicture",
     [](History& h) {
       h.ws.fileAnswers.push_back(h.chosen("logo.jpg"));
       h.place(&w_flow_design::ue_create_p, {2000, 2600});
     },
     "放置 p_1"},
    {"Connect", [](History& h) { h.connect(h.shapeEdge("r_1"), h.centre("text_1")); },
     "新建流向 r_1 → text_1"},
    {"MoveBlock",
     [](History& h) { h.drag(h.shapeEdge("oval_1"), "oval_1", h.box("oval_1", 300, 400)); },
     "移动 oval_1（审批）"},
    {"MoveCaption",
     [](History& h) { h.drag(h.centre("oval_1_text"), "oval_1_text", h.box("oval_1_text", -200, 300)); },
     "移动 oval_1（审批）"},
    {"MoveTextBlock",
     [](History& h) { h.drag(h.centre("text_1"), "text_1", h.box("text_1", 500, 100)); },
     "移动 text_1"},
    {"ArrowKey",
     [](History& h) {
       h.click(h.shapeEdge("oval_1"));
       h.designer.ue_move_selected(100, 0);
       h.h_runPosted();
     },
     "移动 oval_1（审批）"},
    {"ResizeBlock",
     [](History& h) { h.drag(h.shapeEdge("r_1"), "r_1", h.box("r_1", 0, 0, 300, 100)); },
     "调整大小 r_1"},
    {"ResizeOnlyTheHeight",
     [](History& h) { h.drag(h.shapeEdge("r_1"), "r_1", h.box("r_1", 0, 0, 0, 200)); },
     "调整大小 r_1"},
    {"ResizeTextBlock",
     [](History& h) { h.drag(h.centre("text_1"), "text_1", h.box("text_1", 0, 0, 200, 100)); },
     "调整大小 text_1"},
    {"DeleteBlockWithItsConnector", [](History& h) { h.deleteSelected(h.shapeEdge("r_1")); }, "删除 r_1"},
    {"DeleteThroughTheCaption", [](History& h) { h.deleteSelected(h.centre("oval_1_text")); }, "删除 oval_1（审批）"},
    {"DeleteConnector", [](History& h) { h.deleteSelected(h.lineMiddle("line_1")); }, "删除 line_1"},
    {"PropertyDialog", [](History& h) { h.doubleClick(h.centre("text_1"), "备注", "说明"); }, "编辑文字 text_1"},
    {"EditTextFromTheMenu",
     [](History& h) {
       h.ws.propertyAnswers.push_back({true, "改名", ""});
       h.rightClick(h.centre("oval_1_text"), "m_text_dialog");
     },
     "编辑文字 oval_1（审批）"},
    {"Font",
     [](History& h) {
       FontChoice font;
       font.face = "宋体";
       font.weight = 700;
       font.point_size_tenths = 120;
       font.color = 255 * 256;
       h.ws.fontAnswers.push_back(font);
       h.rightClick(h.centre("text_1"), "m_r");
     },
     "字体设定 text_1"},
    {"BorderNone", [](History& h) { h.rightClick(h.centre("text_1"), "m_none"); }, "无边框 text_1"},
    {"BorderShadow", [](History& h) { h.rightClick(h.centre("text_1"), "m_shadow"); }, "阴影 text_1"},
    {"BorderUnderline", [](History& h) { h.rightClick(h.centre("text_1"), "m_underline"); }, "下划线 text_1"},
    {"BackgroundColour",
     [](History& h) {
       h.ws.colorAnswers.push_back(65535);
       h.rightClick(h.centre("oval_1_text"), "m_bc");
     },
     "背景颜色 oval_1（审批）"},
    {"BorderColour",
     [](History& h) {
       h.ws.colorAnswers.push_back(16711680);
       h.rightClick(h.centre("oval_1_text"), "m_bk");
     },
     "边框颜色 oval_1（审批）"},
    {"Transparent", [](History& h) { h.rightClick(h.centre("oval_1_text"), "m_tm"); }, "背景透明 oval_1（审批）"},
    {"ToBottom", [](History& h) { h.rightClick(h.centre("oval_1_text"), "m_tobt"); }, "置于底层 oval_1（审批）"},
    {"ToTop", [](History& h) { h.rightClick(h.centre("text_1"), "m_totop"); }, "置于顶层 text_1",
     [](History& h) { h.rightClick(h.centre("text_1"), "m_tobt"); }},
    {"StraightLine", [](History& h) { h.rightClick(h.lineMiddle("line_1"), "m_bend0"); }, "直线 line_1"},
    {"OneSideBend", [](History& h) { h.rightClick(h.lineMiddle("line_1"), "m_bend1"); }, "一边折线 line_1"},
    {"TwoSideBend", [](History& h) { h.rightClick(h.lineMiddle("line_1"), "m_bend2"); }, "两边折线 line_1"},
    {"Dotted", [](History& h) { h.rightClick(h.lineMiddle("line_1"), "m_dashed"); }, "虚线 line_1"},
    {"Solid", [](History& h) { h.rightClick(h.lineMiddle("line_1"), "m_solid"); }, "实线 line_1",
     [](History& h) { h.rightClick(h.lineMiddle("line_1"), "m_dashed"); }},
    {"LineColour",
     [](History& h) {
       h.ws.colorAnswers.push_back(32768);
       h.rightClick(h.lineMiddle("line_1"), "m_lc");
     },
     "线条颜色 line_1"},
};

INSTANTIATE_TEST_SUITE_P(Designer, EachAction, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- What is not a step -----------------------------------------------------------------------------

TEST_F(History, ClicksToolsAndTheGridAreNoSteps) {
  DrawScene();
  if (HasFatalFailure()) return;
  click(shapeEdge("oval_1"));  // selects: red caption, handles
  click(lineMiddle("line_1"));
  click({2200, 2400});  // the background
  designer.ue_create_oval();
  designer.cb_6_clicked();  // the grid on
  designer.cb_6_clicked();  // and off
  rightClick(centre("text_1"), "");  // a menu dismissed
  click(centre("text_1"));
  designer.dw_drawing_doubleclicked();  // the property dialog cancelled
  release();
  EXPECT_FALSE(canvas.CanUndo());
  EXPECT_FALSE(designer.modified());
  EXPECT_EQ(designer.closequery(), 0);
  EXPECT_TRUE(ws.messages.empty()) << "nothing to ask about";
}

// The start pick of a connector on a caption brings the caption to the top; given up with
// Esc, that is the step left, named as the text menu's item that does the same, not a move.
TEST_F(History, AConnectorGivenUpAfterItsStartPickOnACaptionLeavesItsRaiseNamedForWhatItDid) {
  DrawScene();
  if (HasFatalFailure()) return;
  designer.cb_2_clicked();
  ws.runPosted();
  click(centre("oval_1_text"));
  designer.ue_escape();
  ASSERT_EQ(canvas.HistorySteps(), 1u);
  const std::string given_up = canvas.UndoLabel();
  undo();
  rightClick(centre("oval_1_text"), "m_totop");
  ASSERT_EQ(canvas.HistorySteps(), 1u);
  EXPECT_EQ(given_up, canvas.UndoLabel());
}

TEST_F(History, AStepNamesABlockByAtMostSixteenCharactersOfItsText) {
  DrawScene();
  if (HasFatalFailure()) return;
  struct Case {
    std::string text, shown;
  };
  const std::string sixteen = "一二三四五六七八九十甲乙丙丁戊己";
  const Case cases[] = {{sixteen, sixteen},
                        {sixteen + "庚", sixteen + "…"},
                        {"abcdefghijklmnop", "abcdefghijklmnop"},
                        {"第一行\r\n第二行", "第一行  第二行"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(canvas.Modify("oval_1_text.text=" + quote_value(c.text)), "");
    EXPECT_EQ(designer.wf_step_object("oval_1"), "oval_1（" + c.shown + "）");
  }
}

TEST_F(History, ADraggedBlockAndAllThatFollowsItAreOneStep) {
  DrawScene();
  if (HasFatalFailure()) return;
  const std::string before = Plain();
  press(shapeEdge("oval_1"));
  // The view assigns the box at every movement of the pointer.
  for (int dx = 10; dx <= 300; dx += 10) ASSERT_EQ(canvas.Modify(box("oval_1", 10, 5)), "");
  release();
  EXPECT_EQ(canvas.HistorySteps(), 1u);
  // The caption and the connector followed within the same step.
  EXPECT_EQ(object("oval_1_text").x, object("oval_1").x + object("oval_1").width / 6);
  EXPECT_EQ(object("line_1").x1, object("oval_1").x + object("oval_1").width);
  undo();
  EXPECT_EQ(Saved(), before);
}

// ---- Sequences -----------------------------------------------------------------------------------------

TEST_F(History, ALongSessionGoesBackAndForthThroughEverySavedState) {
  DrawScene();
  if (HasFatalFailure()) return;
  std::vector<std::string> states{Plain()};
  auto record = [&] {
    states.push_back(Plain());
    EXPECT_EQ(canvas.HistorySteps(), states.size() - 1) << "each action is one step";
  };
  place(&w_flow_design::ue_create_rr, {2000, 2600});
  record();
  connect(centre("rr_1_text"), shapeEdge("oval_1"));
  record();
  drag(shapeEdge("rr_1"), "rr_1", box("rr_1", -600, 200));
  record();
  doubleClick(centre("rr_1_text"), "复核", "");
  record();
  rightClick(lineMiddle("line_2"), "m_dashed");
  record();
  deleteSelected(shapeEdge("oval_1"));  // with both its connectors
  record();
  place(&w_flow_design::ue_create_text, {2000, 1600});
  record();

  for (std::size_t at = states.size() - 1; at > 0; --at) {
    undo();
    ASSERT_EQ(Saved(), states[at - 1]) << "undo back to state " << at - 1;
  }
  EXPECT_FALSE(canvas.CanUndo());
  for (std::size_t at = 1; at < states.size(); ++at) {
    redo();
    ASSERT_EQ(Saved(), states[at]) << "redo to state " << at;
  }
  // Three back, then a new edit: the undone steps cannot be made again.
  undo();
  undo();
  undo();
  drag(centre("text_1"), "text_1", box("text_1", 100, 100));
  EXPECT_FALSE(canvas.CanRedo());
  redo();
  const std::string edited = Plain();
  undo();
  EXPECT_EQ(Saved(), states[states.size() - 4]);
  redo();
  EXPECT_EQ(Saved(), edited);
}

TEST_F(History, NewObjectsNeverTakeANameInUseOrOneThatRedoWouldMake) {
  DrawScene();
  if (HasFatalFailure()) return;
  place(&w_flow_design::ue_create_oval, {1000, 2600});  // oval_2
  undo();
  place(&w_flow_design::ue_create_oval, {2000, 2600});
  EXPECT_EQ(canvas.Find("oval_2"), nullptr);
  EXPECT_NE(canvas.Find("oval_3"), nullptr);
  // A deleted block comes back under its name beside the blocks placed meanwhile.
  deleteSelected(shapeEdge("oval_1"));
  undo();
  EXPECT_NE(canvas.Find("oval_1"), nullptr);
  place(&w_flow_design::ue_create_oval, {2000, 1600});
  EXPECT_NE(canvas.Find("oval_4"), nullptr);
  EXPECT_EQ(canvas.Describe("oval_1_text.text oval_3_text.text"), "审批\nnone");
}

// ---- The modified mark ---------------------------------------------------------------------------------

TEST_F(History, TheModifiedMarkFollowsTheSavedState) {
  DrawScene();
  if (HasFatalFailure()) return;
  drag(shapeEdge("oval_1"), "oval_1", box("oval_1", 100, 0));
  drag(shapeEdge("r_1"), "r_1", box("r_1", 100, 0));
  EXPECT_TRUE(designer.modified());
  ws.fileAnswers.push_back(chosen("saved.PSR"));
  designer.cb_5_clicked();
  ws.runPosted();
  EXPECT_FALSE(designer.modified());
  const std::string saved = Plain();

  undo();  // past the save
  EXPECT_TRUE(designer.modified());
  ws.messageAnswers.push_back(3);  // Cancel
  EXPECT_EQ(designer.closequery(), 1);
  EXPECT_EQ(ws.messages.size(), 1u);
  undo();
  EXPECT_TRUE(designer.modified());
  redo();
  redo();  // back at the saved state
  EXPECT_FALSE(designer.modified());
  EXPECT_EQ(Saved(), saved);
  EXPECT_EQ(designer.closequery(), 0);
  EXPECT_EQ(ws.messages.size(), 1u) << "no question: the drawing is as its file holds it";

  // An opened drawing is the saved state of a fresh history.
  drag(shapeEdge("oval_1"), "oval_1", box("oval_1", 100, 0));
  ws.messageAnswers.push_back(2);  // do not save
  ws.fileAnswers.push_back(chosen("saved.PSR"));
  designer.cb_9_clicked();
  ws.runPosted();
  EXPECT_FALSE(designer.modified());
  EXPECT_FALSE(canvas.CanUndo());
  drag(shapeEdge("oval_1"), "oval_1", box("oval_1", 100, 0));
  undo();
  EXPECT_FALSE(designer.modified());
}

TEST_F(History, DiscardedChangesStayUnsavedInTheFreshDrawing) {
  DrawScene();
  if (HasFatalFailure()) return;
  drag(shapeEdge("oval_1"), "oval_1", box("oval_1", 100, 0));
  ws.messageAnswers.push_back(2);  // new flow without saving
  designer.cb_13_clicked();
  EXPECT_TRUE(designer.modified());  // as before: closing asks again
  place(&w_flow_design::ue_create_text, {1000, 1000});
  undo();
  EXPECT_TRUE(designer.modified());
  EXPECT_FALSE(canvas.CanUndo());
}

}  // namespace
}  // namespace flow::testing
