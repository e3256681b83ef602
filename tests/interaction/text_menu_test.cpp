#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "interaction/context_menus.h"
#include "tests/interaction/interaction_fixture.h"

namespace flow::testing {
namespace {

using Commands = std::vector<std::string>;

std::vector<std::string> captionsOf(const MenuItem& menu) {
  std::vector<std::string> captions;
  for (const auto& item : menu.items) captions.push_back(item.caption);
  return captions;
}

TEST(ContextMenus, ItemsCaptionsAndOrder) {
  m_flow_design_text text;
  EXPECT_EQ(text.m_text_options.name, "m_text_options");
  EXPECT_EQ(text.m_text_options.caption, "Text Options");
  EXPECT_EQ(captionsOf(text.m_text_options),
            (std::vector<std::string>{"编辑文字", "字体设定", "-", "边框形式", "-", "背景颜色",
                                      "边框颜色", "背景透明", "-", "置于顶层", "置于底层"}));
  EXPECT_EQ(captionsOf(text.item("m_borderoptions")),
            (std::vector<std::string>{"方框", "无边框", "阴影", "下划线 "}));
  m_flow_design_line line;
  EXPECT_EQ(line.m_linestyles.name, "m_linestyles");
  EXPECT_EQ(line.m_linestyles.caption, "line styles");
  EXPECT_EQ(captionsOf(line.m_linestyles),
            (std::vector<std::string>{"直线", "一边折线", "两边折线", "-", "虚线", "实线", "-",
                                      "线条颜色", "-", "设置条件..."}));
}

TEST(ContextMenus, ClickedHandlersRecordTheActionWord) {
  struct Case {
    const char* item;
    const char* action;
  };
  const Case textCases[] = {{"m_text_dialog", "text"}, {"m_r", "font"},
                            {"m_bc", "bkcolor"},       {"m_bk", "bordercolor"},
                            {"m_tm", "bktr"},          {"m_totop", "totop"},
                            {"m_tobt", "tobt"},        {"m_box", "box"},
                            {"m_none", "none"},        {"m_shadow", "shadow"},
                            {"m_underline", "underline"}};
  for (const auto& c : textCases) {
    m_flow_design_text menu;
    menu.clicked(c.item);
    EXPECT_EQ(menu.action, c.action) << c.item;
  }
  const Case lineCases[] = {{"m_bend0", "0"},      {"m_bend1", "1"},     {"m_bend2", "2"},
                            {"m_dashed", "dotted"}, {"m_solid", "solid"}, {"m_lc", "linecolor"},
                            {"m_condition", "condition"}};
  for (const auto& c : lineCases) {
    m_flow_design_line menu;
    menu.clicked(c.item);
    EXPECT_EQ(menu.action, c.action) << c.item;
  }
  m_flow_design_text text;
  for (const char* inert : {"m_-", "m_borderoptions", "", "m_bend0"}) text.clicked(inert);
  EXPECT_EQ(text.action, "");
  m_flow_design_line line;
  line.clicked();
  EXPECT_EQ(line.action, "11");
}

// A text block, an ellipse and a picture; the pointer goes where the case says.
class TextMenu : public InteractionTest {
 protected:
  TextMenu() {
    addShape("ellipse", "oval_1", 100, 100, 530, 270);
    addShape("bitmap", "p_1", 100, 1000, 517, 244);
    addTextBlock("text_1", 1000, 100, 300, 100);
  }

  // Points at the block and picks `item` from the popup (an empty item dismisses it).
  void pick(const std::string& block, const std::string& item) {
    pointAtCentreOf(block);
    if (!item.empty()) ws.menuAnswers.push_back(item);
    designer.dw_drawing_rbuttondown();
  }

  std::vector<std::string> visibleItems(const MenuItem& menu) {
    std::vector<std::string> names;
    for (const auto& item : menu.items) {
      if (item.visible) names.push_back(item.name);
    }
    return names;
  }
  std::vector<std::string> checkedItems(const MenuItem& menu) {
    std::vector<std::string> names;
    for (const auto& item : menu.items) {
      if (item.checked) names.push_back(item.name);
      for (const auto& sub : item.items) {
        if (sub.checked) names.push_back(sub.name);
      }
    }
    return names;
  }
};

TEST_F(TextMenu, VisibilityAndCheckMarksFollowTheObject) {
  struct Case {
    const char* pointAt;  // object whose middle is right-clicked
    const char* border;   // border given to the menu's object first
    std::vector<std::string> visible;
    std::vector<std::string> checked;
  };
  const Case cases[] = {
      {"text_1", "2",
       {"m_text_dialog", "m_r", "m_-", "m_borderoptions", "m_-0", "m_bc", "m_tm", "m_-1",
        "m_totop", "m_tobt"},
       {"m_box"}},
      {"text_1", "4",
       {"m_text_dialog", "m_r", "m_-", "m_borderoptions", "m_-0", "m_bc", "m_tm", "m_-1",
        "m_totop", "m_tobt"},
       {"m_underline"}},
      {"oval_1_text", "1",
       {"m_text_dialog", "m_r", "m_-0", "m_bc", "m_bk", "m_tm", "m_-1", "m_totop", "m_tobt"},
       {"m_shadow"}},
      {"p_1_text", "0",
       {"m_text_dialog", "m_r", "m_-", "m_borderoptions", "m_-1", "m_totop", "m_tobt"},
       {"m_none"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(canvas.Modify(std::string(c.pointAt) + ".border=" + c.border), "");
    pick(c.pointAt, "");
    ASSERT_FALSE(ws.popups.empty());
    const MenuItem& shown = ws.popups.back();
    EXPECT_EQ(shown.name, "m_text_options");
    EXPECT_EQ(visibleItems(shown), c.visible) << c.pointAt;
    EXPECT_EQ(checkedItems(shown), c.checked) << c.pointAt << " border " << c.border;
  }
  EXPECT_FALSE(designer.modified());
}

TEST_F(TextMenu, AShapeStandsForItsCaption) {
  // Right-clicked beside its caption, a shape's menu is its caption's: an ellipse's without
  // 边框形式, a picture's with it, and what is chosen acts on the block.
  struct Case {
    const char* shape;
    int x, y;
    bool borders;  // 边框形式 shown
    const char* item;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"oval_1", 100 + 530 / 12, 100 + 270 / 2, false, "m_tm",
       [&] { return object("oval_1_text").look().background_color == engine::kTransparent; }},
      {"p_1", 100 + 517 / 12, 1000 + 244 / 2, true, "m_box",
       [&] { return object("p_1").look().border == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    ws.popups.clear();
    pointAt(c.x, c.y);
    ASSERT_EQ(canvas.GetObjectAtPointer(), std::string(c.shape) + "\t1");
    ws.menuAnswers.push_back(c.item);
    designer.dw_drawing_rbuttondown();
    ASSERT_EQ(ws.popups.size(), 1u);
    EXPECT_EQ(ws.popups[0].name, "m_text_options");
    EXPECT_EQ(ws.popups[0].items[3].visible, c.borders);  // 边框形式
    EXPECT_TRUE(c.done());
  }
}

TEST_F(TextMenu, NoMenuWithoutATextObject) {
  pointAt(2000, 2000);  // the background rectangle
  ASSERT_EQ(canvas.GetObjectAtPointer(), "sizing_grid\t1");
  designer.dw_drawing_rbuttondown();
  canvas.Modify("destroy p_1_text");
  pick("p_1", "m_box");  // a picture without caption
  EXPECT_TRUE(ws.popups.empty());
  EXPECT_EQ(object("p_1").look().border, 0);
}

struct ActionCase {
  const char* block;  // the object right-clicked
  const char* item;
  std::optional<std::int64_t> color;  // the colour dialog's answer (nullopt: cancelled)
  Commands commands;
  const char* textBorder = "2";  // is_text_border afterwards
  bool changes = true;  // false: the commands give values the objects already have
};

class TextMenuAction : public TextMenu, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(TextMenuAction, SendsExactlyItsCommands) {
  const ActionCase& c = GetParam();
  ws.colorAnswers.push_back(c.color);
  designer.placing().text_border = "2";
  canvas.SetRecording(true);
  pick(c.block, c.item);
  EXPECT_EQ(takeRecorded(), c.commands);
  EXPECT_EQ(designer.placing().text_border, c.textBorder);
  // Only a change of the drawing marks it modified, not a command that leaves it as it was.
  EXPECT_EQ(designer.modified(), c.changes && !c.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(
    AllItems, TextMenuAction,
    ::testing::Values(
        ActionCase{"text_1", "m_box", {}, {"text_1.border = 2"}, "2", false},
        ActionCase{"text_1", "m_none", {}, {"text_1.border = 0"}, "0"},
        ActionCase{"text_1", "m_shadow", {}, {"text_1.border = 1"}, "1"},
        ActionCase{"text_1", "m_underline", {}, {"text_1.border = 4"}, "4"},
        ActionCase{"p_1", "m_box", {}, {"p_1.border = 2"}, "2"},
        ActionCase{"p_1_text", "m_underline", {}, {"p_1.border = 4"}, "4"},
        ActionCase{"text_1", "m_bc", 255, {"text_1.Background.Color = 255"}},
        ActionCase{"oval_1_text", "m_bc", 65535,
                   {"oval_1_text.Background.Color = 65535", "oval_1.brush.Color = 65535"}},
        ActionCase{"oval_1_text", "m_bc", std::nullopt, {}},
        ActionCase{"oval_1_text", "m_bk", 255, {"oval_1.pen.Color = 255"}},
        ActionCase{"oval_1_text", "m_bk", std::nullopt, {}},
        ActionCase{"text_1", "m_tm", {},
                   {"text_1.Background.mode = 1", "text_1.Background.Color = 553648127"}},
        ActionCase{"oval_1", "m_tm", {},
                   {"oval_1_text.Background.mode = 1",
                    "oval_1_text.Background.Color = 553648127", "oval_1.brush.hatch= 7",
                    "oval_1.brush.Color = 553648127"}},
        ActionCase{"text_1", "", {}, {}}),
    [](const ::testing::TestParamInfo<ActionCase>& info) {
      const ActionCase& c = info.param;
      std::string item = *c.item ? c.item : "dismissed";
      std::string answer = !c.color ? "" : *c.color >= 0 ? "_answered" : "";
      if (c.color == std::nullopt && (item == "m_bc" || item == "m_bk")) answer = "_cancelled";
      return std::string(c.block) + "_" + item + answer;
    });

TEST_F(TextMenu, TransparencyAndColoursReachTheCanvas) {
  pick("oval_1", "m_tm");
  EXPECT_EQ(object("oval_1_text").look().background_mode, 1);
  EXPECT_EQ(object("oval_1_text").look().background_color, engine::kTransparent);
  EXPECT_EQ(object("oval_1").look().brush_hatch, 7);
  EXPECT_EQ(object("oval_1").look().brush_color, engine::kTransparent);
  ws.colorAnswers.push_back(255);
  pick("oval_1", "m_bk");
  EXPECT_EQ(object("oval_1").look().pen_color, 255);
  ws.colorAnswers.push_back(16711680);
  pick("text_1", "m_bc");
  EXPECT_EQ(object("text_1").look().background_color, 16711680);
}

// 背景颜色 after 背景透明 leaves the block as 背景颜色 alone would: the colour shows.
TEST_F(TextMenu, ABackgroundColourAfterTransparentShowsAsOnABlockNeverTransparent) {
  struct Case {
    const char* block;  // right-clicked
    const char* text;   // its text object
    const char* shape;  // its shape ("" for a text block)
  };
  const Case cases[] = {{"text_1", "text_1", ""}, {"oval_1", "oval_1_text", "oval_1"}};
  constexpr std::int64_t kOrange = 36095;
  for (const Case& c : cases) {
    // What the colour alone gives, then undone.
    ws.colorAnswers.push_back(kOrange);
    pick(c.block, "m_bc");
    const engine::Style text_coloured = object(c.text).look();
    const engine::Style shape_coloured = *c.shape ? object(c.shape).look() : engine::Style{};
    designer.ue_undo();

    pick(c.block, "m_tm");
    ASSERT_EQ(object(c.text).look().background_color, engine::kTransparent) << c.block;
    const engine::Style text_see_through = object(c.text).look();
    const engine::Style shape_see_through = *c.shape ? object(c.shape).look() : engine::Style{};
    ws.colorAnswers.push_back(kOrange);
    pick(c.block, "m_bc");
    EXPECT_EQ(object(c.text).look().background_mode, text_coloured.background_mode) << c.block;
    EXPECT_EQ(object(c.text).look().background_color, kOrange) << c.block;
    if (*c.shape) {
      EXPECT_EQ(object(c.shape).look().brush_hatch, shape_coloured.brush_hatch) << c.block;
      EXPECT_EQ(object(c.shape).look().brush_color, kOrange) << c.block;
    }
    // One step, as every menu choice is: one undo gives the see-through block back.
    designer.ue_undo();
    EXPECT_TRUE(object(c.text).look() == text_see_through) << c.block;
    if (*c.shape) EXPECT_TRUE(object(c.shape).look() == shape_see_through) << c.block;
  }
}

TEST_F(TextMenu, TopAndBottomKeepTheCaptionAboveItsShape) {
  // The drawn objects from back to front (the layout's own objects always stay behind).
  auto names = [&] {
    std::vector<std::string> order;
    for (const engine::Object* o : canvas.StackingOrder()) {
      if (o->name != "dummy" && o->name != "sizing_grid") order.push_back(o->name);
    }
    return order;
  };
  struct Case {
    const char* block;
    std::vector<std::string> together;  // the objects that move, back to front
  };
  const Case cases[] = {
      {"text_1", {"text_1"}},
      {"oval_1_text", {"oval_1", "oval_1_text"}},
      {"p_1", {"p_1", "p_1_text"}},
  };
  for (const auto& c : cases) {
    const std::size_t n = c.together.size();
    pick(c.block, "m_totop");
    std::vector<std::string> order = names();
    EXPECT_EQ(std::vector<std::string>(order.end() - n, order.end()), c.together) << c.block;
    pick(c.block, "m_tobt");
    order = names();
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + n), c.together)
        << c.block;
  }
  EXPECT_TRUE(designer.modified());  // the stacking order is saved with the drawing
}

TEST_F(TextMenu, EditTextOpensThePropertyDialogForTheObjectUnderThePointer) {
  ws.propertyAnswers.push_back({true, "审批", ""});
  pick("oval_1", "m_text_dialog");
  ASSERT_EQ(ws.propertyShown.size(), 1u);
  EXPECT_EQ(object("oval_1_text").text, "审批");
}

TEST_F(TextMenu, TheFontGoesOnTheTextObjectOfEachKindAtTheSizeChosen) {
  struct Case {
    const char* block;
    const char* target;
    int tenths;       // the size the dialog showed, in tenths of a point
    int font_height;  // stored: minus the size in whole points, halves rounded up
    bool italic = false, underline = false, strikeout = false;  // the dialog's style, effects
  };
  const Case cases[] = {{"text_1", "text_1", 90, -9, true, false, true},
                        {"oval_1", "oval_1_text", 105, -11, false, true, false},
                        {"p_1_text", "p_1_text", 84, -8, true, true, true},
                        {"p_1_text", "p_1_text", 84, -8}};  // the effects taken away again
  for (const Case& c : cases) {
    FontChoice chosen;
    chosen.face = "楷体";
    chosen.weight = 700;
    chosen.point_size_tenths = c.tenths;
    chosen.color = 128;
    chosen.italic = c.italic;
    chosen.underline = c.underline;
    chosen.strikeout = c.strikeout;
    ws.fontAnswers.push_back(chosen);
    pick(c.block, "m_r");
    EXPECT_EQ(object(c.target).look().font_height, c.font_height) << c.target;
    EXPECT_EQ(object(c.target).look().font_weight, 700) << c.target;
    EXPECT_EQ(object(c.target).look().font_face, "楷体") << c.target;
    EXPECT_EQ(object(c.target).look().color, 128) << c.target;
    EXPECT_EQ(object(c.target).look().font_italic, c.italic) << c.target;
    EXPECT_EQ(object(c.target).look().font_underline, c.underline) << c.target;
    EXPECT_EQ(object(c.target).look().font_strikethrough, c.strikeout) << c.target;
  }
  EXPECT_EQ(object("oval_1").look().font_face, "Arial");
}

TEST_F(TextMenu, TheChosenFontIsApplied) {
  FontChoice chosen;
  chosen.face = "黑体";
  chosen.weight = 400;
  chosen.point_size_tenths = 120;
  chosen.color = 255;
  ws.fontAnswers.push_back(chosen);
  designer.selection().set_object("oval_1");  // its colour is saved while it is selected
  canvas.SetRecording(true);
  pick("oval_1", "m_r");
  ASSERT_EQ(ws.fontShown.size(), 1u);
  EXPECT_EQ(ws.fontShown[0].face, "宋体");
  EXPECT_EQ(ws.fontShown[0].weight, 700);
  EXPECT_EQ(takeRecorded(),
            (Commands{"oval_1_text.font.height = '-12'", "oval_1_text.Font.Weight = '400'",
                      "oval_1_text.Font.Face = '黑体'", "oval_1_text.font.italic = '0'",
                      "oval_1_text.font.underline = '0'", "oval_1_text.font.strikethrough = '0'",
                      "oval_1_text.color = 255"}));
  const engine::Object& caption = object("oval_1_text");
  EXPECT_EQ(caption.look().font_height, -12);
  EXPECT_EQ(caption.look().font_weight, 400);
  EXPECT_EQ(caption.look().font_face, "黑体");
  EXPECT_EQ(caption.look().color, 255);

  // Cancelled: nothing changes.
  ws.fontAnswers.push_back(std::nullopt);
  pick("text_1", "m_r");
  EXPECT_TRUE(takeRecorded().empty());
  EXPECT_EQ(object("text_1").look().font_face, "Arial");
  designer.ue_cancelselect();
  EXPECT_EQ(object("oval_1_text").look().color, 255) << "the chosen colour is the caption's own";
}

TEST_F(TextMenu, AFontForABlockNotSelectedLeavesTheSelectedBlocksOwnColour) {
  pointAtCentreOf("text_1");
  designer.dw_drawing_clicked();  // text_1 selected, shown red
  ASSERT_EQ(shownRed(), std::vector<std::string>{"text_1"});
  FontChoice chosen;
  chosen.face = "黑体";
  chosen.point_size_tenths = 100;
  chosen.color = 16711680;
  ws.fontAnswers.push_back(chosen);
  pick("oval_1", "m_r");
  EXPECT_EQ(object("oval_1_text").look().color, 16711680);
  pointAt(2500, 2500);
  designer.dw_drawing_clicked();
  EXPECT_FALSE(anythingRed());
  EXPECT_EQ(object("text_1").look().color, 0) << "the deselected block keeps its own colour";
}

}  // namespace
}  // namespace flow::testing
