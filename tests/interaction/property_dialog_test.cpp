#include <string>
#include <utility>

#include "interaction/text_dialog.h"
#include "tests/interaction/interaction_fixture.h"

namespace flow::testing {
namespace {

using Shown = std::pair<std::string, std::string>;

class PropertyDialog : public InteractionTest {
 protected:
  PropertyDialog() {
    addShape("ellipse", "oval_1", 100, 100, 530, 270);
    addTextBlock("text_1", 1000, 100, 300, 100);
  }

  // Double-clicks the middle of `name`, answering the dialog with `answer` (none: Cancel).
  void doubleClick(const std::string& name) {
    pointAtCentreOf(name);
    designer.dw_drawing_doubleclicked();
  }
  void answerOk(const std::string& name, const std::string& description) {
    ws.propertyAnswers.push_back({true, name, description});
  }
};

TEST_F(PropertyDialog, ShowsTheTextAndTagOfTheObjectsBlock) {
  // A new ellipse, reached through its margin and through its caption, a text block, and a
  // picture reached through its margin.
  addShape("bitmap", "p_1", 100, 1000, 517, 244);
  canvas.Modify("text_1.tag='a note' p_1_text.text='附件' p_1_text.tag='扫描件'");
  pointAt(100 + 530 / 12, 100 + 270 / 2);  // on the ellipse, outside its caption
  ASSERT_EQ(canvas.GetObjectAtPointer(), "oval_1\t1");
  designer.dw_drawing_doubleclicked();
  doubleClick("oval_1_text");
  doubleClick("text_1");
  pointAt(100 + 517 / 12, 1000 + 244 / 2);  // on the picture, outside its caption
  ASSERT_EQ(canvas.GetObjectAtPointer(), "p_1\t1");
  designer.dw_drawing_doubleclicked();
  EXPECT_EQ(ws.propertyShown, (std::vector<Shown>{{"none", ""}, {"none", ""}, {"none", "a note"},
                                                  {"附件", "扫描件"}}));
  EXPECT_FALSE(designer.modified());
}

TEST_F(PropertyDialog, OkWritesNameAndDescriptionIntoTheCaption) {
  canvas.SetRecording(true);
  answerOk("申请审批", "经理签字");
  pointAt(100 + 530 / 12, 100 + 270 / 2);
  designer.dw_drawing_doubleclicked();
  EXPECT_EQ(takeRecorded(), (std::vector<std::string>{"oval_1_text.text = '申请审批'",
                                                      "oval_1_text.tag = '经理签字'"}));
  EXPECT_EQ(object("oval_1_text").text, "申请审批");
  EXPECT_EQ(object("oval_1_text").tag, "经理签字");
  EXPECT_EQ(object("oval_1").text, "");
  EXPECT_TRUE(designer.modified());
}

TEST_F(PropertyDialog, ATwoLineDescriptionIsStoredWithACarriageReturnAndShownAgain) {
  canvas.SetRecording(true);
  answerOk("none", "line one\r\nline two");
  doubleClick("text_1");
  EXPECT_EQ(takeRecorded().back(), "text_1.tag = 'line one~rline two'");
  EXPECT_EQ(object("text_1").tag, "line one\rline two");
  doubleClick("text_1");  // cancelled
  EXPECT_EQ(ws.propertyShown.back(), (Shown{"none", "line one\r\nline two"}));
}

TEST_F(PropertyDialog, WhateverIsTypedIsStoredExactlyAndShownAgain) {
  // Quotes and tildes end or bend an unescaped value; a typed "~r" is not a line break.
  const std::string name = "Ann's \"fast\" ~r path ~~";
  const std::string description = "it's ~t\r\n\"two\" ~\r\n'";
  answerOk(name, description);
  doubleClick("oval_1_text");
  EXPECT_EQ(object("oval_1_text").text, name);
  EXPECT_EQ(object("oval_1_text").tag, "it's ~t\r\"two\" ~\r'");
  doubleClick("oval_1_text");
  EXPECT_EQ(ws.propertyShown.back(), (Shown{name, description}));
}

TEST_F(PropertyDialog, CancelChangesNothing) {
  canvas.Modify("oval_1_text.text='old' oval_1_text.tag='kept'");
  canvas.SetRecording(true);
  ws.propertyAnswers.push_back({false, "new", "lost"});
  doubleClick("oval_1_text");
  EXPECT_EQ(ws.propertyShown.back(), (Shown{"old", "kept"}));
  EXPECT_EQ(object("oval_1_text").text, "old");
  EXPECT_EQ(object("oval_1_text").tag, "kept");
  EXPECT_TRUE(takeRecorded().empty());
  EXPECT_FALSE(designer.modified());
}

TEST_F(PropertyDialog, ATagThatReadsNoneIsAnEmptyDescriptionButANameNoneStays) {
  canvas.Modify("text_1.tag='none'");
  doubleClick("text_1");
  EXPECT_EQ(ws.propertyShown.back(), (Shown{"none", ""}));
}

TEST_F(PropertyDialog, OpensForNothingButBlocks) {
  ASSERT_EQ(canvas.Modify("create line(band=detail x1='100' y1='1000' x2='900' y2='1000'"
                          " name=line_1 tag='oval_1|text_1@0' pen.width='1')"),
            "");
  pointAt(500, 1000);  // the connector segment
  ASSERT_EQ(canvas.GetObjectAtPointer(), "line_1\t1");
  designer.dw_drawing_doubleclicked();
  pointAt(2000, 2000);  // the background rectangle
  ASSERT_EQ(canvas.GetObjectAtPointer(), "sizing_grid\t1");
  designer.dw_drawing_doubleclicked();
  EXPECT_TRUE(ws.propertyShown.empty());
}

TEST(PropertyDialogLogic, ReplaceGoesOnAfterTheInsertedText) {
  struct Case {
    std::string source, look_for, replace_with, expected;
  };
  const Case cases[] = {
      {"a\rb\r", "\r", "\r\n", "a\r\nb\r\n"},
      {"a\r\nb", "\r\n", "~r", "a~rb"},
      {"xxx", "x", "xx", "xxxxxx"},
      {"", "\r", "\r\n", ""},
      {"abc", "", "z", "abc"},
      {"ab", "ab", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(w_flow_design_text::wf_replace(c.source, c.look_for, c.replace_with), c.expected)
        << c.source;
  }
}

TEST(PropertyDialogLogic, OkTurnsLineBreaksIntoTheCanvasFormAfterEscaping) {
  testing::FakeWindowSystem ws;
  w_flow_design_text dialog(ws);
  dialog.open({"one\rtwo", "x"});
  EXPECT_EQ(dialog.mle_text, "one\r\ntwo");
  dialog.mle_text = "a~rb\r\nc'd";
  dialog.sle_prg = "\r\n";
  str_flow_design_flowtxt out = dialog.cb_ok_clicked();
  EXPECT_EQ(out.txt, "a~~rb~rc~'d");
  EXPECT_EQ(out.prg, "~r");
}

}  // namespace
}  // namespace flow::testing
