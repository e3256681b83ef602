// The sessions, as a person did them. Points are drawing units (four to a pixel at 100 %);
// the grid is 100 units, so a block placed by a click lies where the comments say:
//   ellipse (500 x 300): a click at (X+250, Y+150) places it at (X, Y); its caption covers the
//     middle, and (X+40, Y+150) is its body left of the caption
//   round rectangle, rectangle, picture (500 x 200): a click at (X+250, Y+100) places them at
//     (X, Y); their body left of the caption is (X+30, Y+100)
//   text block (300 x 100): a click at (X+150, Y+50) places it at (X, Y)
// A connector between two blocks of one height side by side runs level between their middles.

#include "tests/replay/sessions.h"

namespace flow::replay {
namespace {

// ---- Shape blocks, text blocks and their names -------------------------------------------------

Session blocksOfEveryKind() {
  return {"blocks_of_every_kind", "", "blocks.PSR", {
      press("新建任务"), click(350, 250),    // oval_1 at (100, 100)
      press("新建过程"), click(1050, 200),   // rr_1 at (800, 100)
      press("转填任务"), click(1750, 200),   // r_1 at (1500, 100)
      press("新建图片"), click(350, 900),    // p_1 at (100, 800)
      fileName("流程图.png"),
      press("新建文本"), click(1050, 850),   // text_1 at (900, 800)
      keys("Ctrl+1"), click(1750, 950),      // oval_2 at (1500, 800), armed from the keyboard
      keys("Ctrl+4"), click(1050, 1600),     // r_2 at (800, 1500)
      doubleClick(350, 250), properties("提交申请", "员工填写申请单"),
      doubleClick(1050, 200), properties("部门审批", "部门经理审核\n超过一万元转总经理"),
      doubleClick(1750, 200), properties("填写报销单", ""),
      doubleClick(350, 900), properties("附件", "扫描件"),
      doubleClick(1050, 850), properties("备注：按月汇总", ""),
      doubleClick(1750, 950), properties("归档", ""),
      press("保存"), fileName("blocks.PSR"),
  }};
}

Session namesAndDescriptions() {
  return {"names_and_descriptions", "", "names.PSR", {
      press("新建任务"), click(350, 250),    // oval_1 at (100, 100)
      press("新建文本"), click(1150, 150),   // text_1 at (1000, 100)
      press("新建图片"), click(350, 1000),   // p_1 at (100, 900)
      fileName("流程图.png"),
      press("新建过程"), click(1250, 1000),  // rr_1 at (1000, 900)
      // On the caption, then on the body: both edit the caption.
      doubleClick(350, 250), properties("审批", "经理审批\n第二行"),
      doubleClick(140, 250), properties("审批 'A' ~r", "引号 \"B\" 与 ~ 波浪号"),
      // Cancelled: nothing changes.
      doubleClick(1150, 150), properties("不要保存", "x", "取消"),
      doubleClick(1150, 150), properties("说明：'先审批' ~r 后归档", "引号 \"B\" 与 ~ 波浪号"),
      // From the keyboard, on the selected block.
      click(1250, 1000), keys("Shift+F2"), properties("归档", "按年"),
      click(130, 1000), keys("Shift+F2"), properties("扫描件", "彩色"),
      // From the text menu.
      rightClick(350, 250), menuItem("编辑文字"), properties("审批通过", "经理审批"),
      // A name taken away entirely; the description stays.
      doubleClick(1030, 1000), properties("", "描述仍在"),
      press("保存"), fileName("names.PSR"),
  }};
}

// ---- Selection, handles, deletion, moves -------------------------------------------------------

Session selectAndResizeByHandles() {
  return {"select_and_resize_by_handles", "", "handles.PSR", {
      press("新建任务"), click(350, 250),    // oval_1 at (100, 100)
      press("转填任务"), click(1250, 200),   // r_1 at (1000, 100)
      press("新建文本"), click(250, 850),    // text_1 at (100, 800)
      press("新建流向"), click(140, 250), click(1030, 200),  // line_1 oval_1 -> r_1
      // The ellipse's bottom right handle (610, 410) pulled out.
      click(140, 250), drag(616, 416, 816, 516),
      // The rectangle from just outside its right edge, then from its top left handle.
      click(1030, 200), drag(1508, 200, 1708, 200),
      drag(986, 86, 886, 186),
      // The text block from its bottom edge.
      click(250, 850), drag(250, 908, 250, 1008),
      // A new rectangle takes the size of the last one.
      press("转填任务"), click(1350, 1400),
      click(2200, 2200),                      // the background: nothing selected
      click(350, 300),                        // the ellipse's caption, saved without its red
      keys("Ctrl+S"), fileName("handles.PSR"),
  }};
}

Session deleteBlocksAndConnectors() {
  return {"delete_blocks_and_connectors", "", "deleted.PSR", {
      press("新建任务"), click(350, 250),     // oval_1 at (100, 100)
      press("转填任务"), click(1550, 200),    // r_1 at (1300, 100)
      press("新建过程"), click(350, 1200),    // rr_1 at (100, 1100)
      press("转填任务"), click(1550, 1200),   // r_2 at (1300, 1100)
      press("新建文本"), click(950, 1750),    // text_1 at (800, 1700)
      press("新建流向"), click(140, 250), click(1330, 200),    // line_1 oval_1 -> r_1
      press("新建流向"), click(140, 250), click(130, 1200),    // line_2 oval_1 -> rr_1
      press("新建流向"), click(1330, 200), click(1330, 1200),  // line_3 r_1 -> r_2, level
      press("新建流向"), click(130, 1200), click(1330, 1200),  // line_4 rr_1 -> r_2
      press("新建流向"), click(130, 1200), click(950, 1750),   // line_5 rr_1 -> text_1
      press("新建流向"), click(950, 1750), click(1330, 1200),  // line_6 text_1 -> r_2
      click(140, 250), press("删除"),          // oval_1 with line_1 and line_2
      click(1550, 700), keys("Del"),           // line_3 alone
      click(950, 1750), keys("Del"),           // text_1 with line_5 and line_6
      click(350, 1200), keys("Backspace"),     // rr_1 by its caption, with line_4
      click(2200, 2200), press("删除"),        // nothing selected: nothing goes
      press("新建任务"), click(350, 250),      // oval_2: the default size again
      press("新建流向"), click(140, 250), click(1330, 200),    // line_7 oval_2 -> r_1
      keys("Ctrl+S"), fileName("deleted.PSR"),
  }};
}

Session dragBlocksAndCaptions() {
  return {"drag_blocks_and_captions", "", "dragged.PSR", {
      press("新建任务"), click(350, 250),     // oval_1 at (100, 100)
      press("转填任务"), click(1550, 200),    // r_1 at (1300, 100)
      press("新建过程"), click(350, 1200),    // rr_1 at (100, 1100)
      press("新建文本"), click(1450, 1250),   // text_1 at (1300, 1200)
      press("新建流向"), click(140, 250), click(1330, 200),    // line_1 oval_1 -> r_1
      press("新建流向"), click(140, 250), click(130, 1200),    // line_2 oval_1 -> rr_1
      press("新建流向"), click(1330, 200), click(130, 1200),   // line_3 r_1 -> rr_1
      press("新建流向"), click(130, 1200), click(1450, 1250),  // line_4 rr_1 -> text_1
      drag(140, 250, 340, 450),                // the ellipse by its body
      drag(1550, 200, 1550, 600),              // the rectangle's caption: the shape follows
      drag(130, 1200, 630, 1400),              // the round rectangle by its body
      drag(550, 450, 750, 650),                // the ellipse's caption
      drag(1450, 1250, 1650, 1850),            // the text block
      click(2200, 2200),
      keys("Ctrl+S"), fileName("dragged.PSR"),
  }};
}

// ---- Connectors --------------------------------------------------------------------------------

Session lineMenuFormatsAndColours() {
  return {"line_menu_formats_and_colours", "", "lines.PSR", {
      press("新建过程"), click(350, 200),     // rr_1 at (100, 100)
      press("转填任务"), click(1550, 200),    // r_1 at (1300, 100)
      press("新建任务"), click(350, 1050),    // oval_1 at (100, 900)
      press("新建文本"), click(1450, 950),    // text_1 at (1300, 900)
      press("新建流向"), click(130, 200), click(1330, 200),    // line_1 rr_1 -> r_1, level
      rightClick(900, 200), menuItem("一边折线"),   // line_2: bent once
      rightClick(900, 200), menuItem("两边折线"),   // line_3: bent twice
      rightClick(800, 200), menuItem("虚线"),
      rightClick(800, 200), menuItem("线条颜色"), colorChoice(0, 0, 255),
      rightClick(800, 200), menuItem("直线"),       // line_4: straight, drawn anew
      rightClick(900, 200), menuItem("虚线"),
      rightClick(900, 200), menuItem("实线"),
      rightClick(900, 200), menuItem("线条颜色"), colorChoice(0, 0, 255),
      rightClick(900, 200), menuItem("线条颜色"), dismiss(),
      // The next connector takes the format of the one drawn last.
      press("新建流向"), click(130, 200), click(140, 1050),    // line_5 rr_1 -> oval_1
      press("新建流向"), click(1330, 200), click(1450, 950),   // line_6 r_1 -> text_1
      rightClick(1500, 600), menuItem("两边折线"),  // line_7
      rightClick(1600, 600), menuItem("虚线"),
      rightClick(350, 600), menuItem("线条颜色"), colorChoice(0, 160, 0),
      click(2200, 2200),
      keys("Ctrl+S"), fileName("lines.PSR"),
  }};
}

Session joinsBetweenShapeKinds() {
  return {"joins_between_shape_kinds", "", "joins.PSR", {
      press("新建任务"), click(350, 250),     // oval_1 at (100, 100)
      press("新建过程"), click(1650, 200),    // rr_1 at (1400, 100)
      press("转填任务"), click(350, 1400),    // r_1 at (100, 1300)
      press("新建图片"), click(1650, 1400),   // p_1 at (1400, 1300)
      fileName("流程图.png"),
      // Bodies and captions picked in turn.
      press("新建流向"), click(140, 250), click(1430, 200),    // oval_1 -> rr_1
      press("新建流向"), click(350, 250), click(350, 1400),    // oval_1 -> r_1, captions
      press("新建流向"), click(140, 250), click(1650, 1400),   // oval_1 -> p_1
      press("新建流向"), click(1650, 200), click(130, 1400),   // rr_1 -> r_1
      press("新建流向"), click(1430, 200), click(1430, 1400),  // rr_1 -> p_1
      press("新建流向"), click(130, 1400), click(1430, 1400),  // r_1 -> p_1
      press("新建流向"), click(1650, 1400), click(140, 250),   // p_1 -> oval_1, back
      press("新建流向"), click(1430, 200), click(1430, 200),   // rr_1 -> rr_1, to itself
      click(2200, 2200),
      keys("Ctrl+S"), fileName("joins.PSR"),
  }};
}

Session notesJoinedToEveryKind() {
  return {"notes_joined_to_every_kind", "", "notes.PSR", {
      press("新建任务"), click(350, 250),     // oval_1 at (100, 100)
      press("新建过程"), click(1650, 200),    // rr_1 at (1400, 100)
      press("转填任务"), click(350, 1800),    // r_1 at (100, 1700)
      press("新建图片"), click(1650, 1800),   // p_1 at (1400, 1700)
      fileName("流程图.png"),
      press("新建文本"), click(950, 950),     // text_1 at (800, 900)
      press("新建文本"), click(2050, 950),    // text_2 at (1900, 900)
      press("新建流向"), click(950, 950), click(140, 250),     // text_1 -> oval_1
      press("新建流向"), click(1430, 200), click(950, 950),    // rr_1 -> text_1
      press("新建流向"), click(950, 950), click(350, 1800),    // text_1 -> r_1, its caption
      press("新建流向"), click(1430, 1800), click(950, 950),   // p_1 -> text_1
      press("新建流向"), click(950, 950), click(2050, 950),    // text_1 -> text_2
      press("新建流向"), click(2050, 950), click(1650, 1800),  // text_2 -> p_1, its caption
      click(2200, 2200),
      keys("Ctrl+S"), fileName("notes.PSR"),
  }};
}

Session hubBlockMoved() {
  return {"hub_block_moved", "", "hub.PSR", {
      press("转填任务"), click(1150, 1100),   // r_1, the hub, at (900, 1000)
      press("新建任务"), click(350, 250),     // oval_1 at (100, 100)
      press("新建过程"), click(1150, 200),    // rr_1 at (900, 100)
      press("转填任务"), click(1950, 200),    // r_2 at (1700, 100)
      press("新建文本"), click(250, 1150),    // text_1 at (100, 1100)
      press("新建图片"), click(1950, 1100),   // p_1 at (1700, 1000)
      fileName("流程图.png"),
      press("新建任务"), click(350, 2050),    // oval_2 at (100, 1900)
      press("新建流向"), click(930, 1100), click(140, 250),    // r_1 -> oval_1
      press("新建流向"), click(930, 1100), click(930, 200),    // r_1 -> rr_1
      press("新建流向"), click(930, 1100), click(1730, 200),   // r_1 -> r_2
      press("新建流向"), click(250, 1150), click(930, 1100),   // text_1 -> r_1
      press("新建流向"), click(1150, 1100), click(1730, 1100), // r_1 -> p_1, from its caption
      press("新建流向"), click(140, 2050), click(930, 1100),   // oval_2 -> r_1
      rightClick(1550, 1100), menuItem("一边折线"),           // r_1 -> p_1 again, bent
      keys("Ctrl+G"),                                          // the grid is never saved
      drag(930, 1100, 1030, 1300),             // the hub, all six follow
      keys("Right"), keys("Right"), keys("Down"), keys("Shift+Left"),
      click(140, 250), keys("Up"), keys("Left"),  // another block by the keys
      keys("Ctrl+G"),
      keys("Ctrl+S"), fileName("hub.PSR"),
  }};
}

// ---- The click state machine -------------------------------------------------------------------

Session toolsArmedAndGivenUp() {
  return {"tools_armed_and_given_up", "", "tools.PSR", {
      press("新建任务"), keys("Esc"), click(2000, 2000),       // given up: nothing placed
      press("新建过程"), press("转填任务"), click(1250, 200),  // the second replaces: r_1
      press("新建任务"), click(1030, 200),                     // on a block: selects, disarms
      click(2000, 2000),                                        // nothing placed
      press("新建任务"), click(350, 250),                      // oval_1 at (100, 100)
      press("新建流向"), click(1030, 200), keys("Esc"),        // start picked, then given up
      click(140, 250),                                          // a plain selection
      press("新建流向"), click(1250, 200), click(350, 250),    // line_1 caption to caption
      press("新建文本"), click(800, 225),                      // on the connector: stays armed
      click(250, 950),                                          // text_1 at (100, 900)
      press("新建流向"), click(2000, 2000),                    // disarmed on the background
      press("新建流向"), click(140, 250), click(2000, 2000),   // start picked, then background
      press("新建流向"), click(250, 950), click(1030, 200),    // line_2 text_1 -> r_1
      press("新建流向"), click(140, 250), click(140, 250),     // line_3 oval_1 to itself
      keys("Esc"),                                              // nothing armed: deselects
      keys("Ctrl+S"), fileName("tools.PSR"),
  }};
}

// ---- The text menu of each kind of block, with the font and colour dialogs -------------------

Session ellipseTextMenu() {
  return {"ellipse_text_menu", "", "ellipse_menu.PSR", {
      press("新建任务"), click(350, 250),     // oval_1 at (100, 100)
      press("新建任务"), click(650, 450),     // oval_2 at (400, 300), over it
      rightClick(140, 250), menuItem("编辑文字"), properties("甲", "第一个"),
      rightClick(350, 200), menuItem("字体设定"),               // on the caption
      fontChoice({"", "常规", 12, "蓝色", false, true, false}),
      rightClick(140, 250), menuItem("背景颜色"), colorChoice(255, 255, 0),
      rightClick(140, 250), menuItem("边框颜色"), colorChoice(128, 0, 0),
      rightClick(140, 250), menuItem("背景颜色"), dismiss(),
      rightClick(440, 500), menuItem("背景透明"),
      rightClick(440, 500), menuItem("置于底层"),
      rightClick(140, 250), menuItem("置于底层"),
      rightClick(440, 500), menuItem("置于顶层"),
      rightClick(650, 450), menuItem("字体设定"),
      fontChoice({"Arial", "粗体", 14, "橄榄色", true, false, false}),
      rightClick(140, 250), dismiss(),                          // the menu given up
      click(2200, 2200),
      keys("Ctrl+S"), fileName("ellipse_menu.PSR"),
  }};
}

Session roundRectangleTextMenu() {
  return {"round_rectangle_text_menu", "", "round_menu.PSR", {
      press("新建过程"), click(350, 200),     // rr_1 at (100, 100)
      press("新建过程"), click(650, 300),     // rr_2 at (400, 200), over it
      rightClick(130, 200), menuItem("编辑文字"), properties("审核", ""),
      rightClick(130, 200), menuItem("字体设定"),
      fontChoice({"", "", 9, "绿色", false, false, true}),
      rightClick(350, 200), menuItem("背景颜色"), colorChoice(0, 128, 255),
      rightClick(430, 350), menuItem("边框颜色"), colorChoice(0, 0, 128),
      rightClick(430, 350), menuItem("背景透明"),
      rightClick(130, 200), menuItem("置于顶层"),
      rightClick(430, 350), menuItem("置于底层"),
      click(2200, 2200),
      keys("Ctrl+S"), fileName("round_menu.PSR"),
  }};
}

Session rectangleTextMenu() {
  return {"rectangle_text_menu", "", "rectangle_menu.PSR", {
      press("转填任务"), click(350, 200),     // r_1 at (100, 100)
      press("转填任务"), click(650, 300),     // r_2 at (400, 200), over it
      press("新建流向"), click(130, 200), click(880, 300),      // line_1 r_1 -> r_2
      rightClick(130, 200), menuItem("编辑文字"), properties("填单", "纸质\n电子"),
      rightClick(130, 200), menuItem("背景透明"),
      rightClick(130, 200), menuItem("背景颜色"), colorChoice(200, 200, 200),
      rightClick(880, 300), menuItem("边框颜色"), colorChoice(255, 0, 0),
      rightClick(880, 300), menuItem("字体设定"),
      fontChoice({"", "特粗", 20, "紫色", false, true, true}),
      rightClick(130, 200), menuItem("置于顶层"),
      rightClick(880, 300), menuItem("置于顶层"),
      rightClick(130, 200), menuItem("置于底层"),
      click(2200, 2200),
      keys("Ctrl+S"), fileName("rectangle_menu.PSR"),
  }};
}

Session textBlockMenu() {
  return {"text_block_menu", "", "text_menu.PSR", {
      press("新建文本"), click(250, 150),     // text_1 at (100, 100)
      press("新建文本"), click(450, 200),     // text_2 at (300, 150), over it
      rightClick(150, 120), menuItem("编辑文字"), properties("注意", "先审批"),
      rightClick(150, 120), menuItem("字体设定"),
      fontChoice({"", "细体", 11, "黑色", false, false, false}),
      rightClick(150, 120), menuItem("边框形式/无边框"),
      rightClick(150, 120), menuItem("边框形式/阴影"),
      rightClick(150, 120), menuItem("边框形式/方框"),
      rightClick(550, 220), menuItem("边框形式/下划线"),
      rightClick(550, 220), menuItem("背景颜色"), colorChoice(255, 255, 200),
      rightClick(150, 120), menuItem("背景透明"),
      rightClick(150, 120), menuItem("置于顶层"),
      rightClick(550, 220), menuItem("置于底层"),
      // A new text block takes the border chosen last.
      press("新建文本"), click(250, 750),     // text_3 at (100, 700)
      rightClick(250, 750), menuItem("边框形式/阴影"),
      press("新建文本"), click(750, 750),     // text_4 at (600, 700)
      click(2200, 2200),
      keys("Ctrl+S"), fileName("text_menu.PSR"),
  }};
}

Session pictureMenu() {
  return {"picture_menu", "", "picture_menu.PSR", {
      press("新建图片"), click(350, 200), fileName("流程图.png"),   // p_1 at (100, 100)
      press("新建图片"), click(650, 300), fileName("流程图.png"),   // p_2 at (400, 200)
      rightClick(130, 200), menuItem("编辑文字"), properties("发票", "原件"),
      rightClick(350, 200), menuItem("字体设定"),                   // on the caption
      fontChoice({"", "中等", 10, "藏青色", true, false, false}),
      rightClick(130, 200), menuItem("边框形式/方框"),
      rightClick(880, 300), menuItem("边框形式/阴影"),
      rightClick(880, 300), menuItem("边框形式/下划线"),
      rightClick(130, 200), menuItem("边框形式/无边框"),
      rightClick(130, 200), menuItem("置于顶层"),
      rightClick(880, 300), menuItem("置于底层"),
      // A text block takes the border a picture was given last.
      press("新建文本"), click(250, 850),     // text_1 at (100, 800)
      click(2200, 2200),
      keys("Ctrl+S"), fileName("picture_menu.PSR"),
  }};
}

// ---- Document files, history, zoom -------------------------------------------------------------

Session openEditSave() {
  return {"open_edit_save", "expense_claim.PSR", "expense_claim.PSR", {
      press("打开"), fileName("expense_claim.PSR"),
      drag(130, 1200, 330, 1300),                               // a block of the drawing moved
      press("转填任务"), click(2050, 1800),                     // r_2 after the drawing's r_1
      press("新建流向"), click(330, 1300), click(1830, 1800),   // line_5 after its four
      doubleClick(1830, 1800), properties("财务复核", "金额超过五千"),
      keys("F5"),                                               // 解析数据 leaves the drawing
      keys("Ctrl+S"),                                           // into its own file
  }};
}

Session newFlowAndSaveAs() {
  return {"new_flow_and_save_as", "", "second_copy.PSR", {
      press("新建任务"), click(350, 250),     // oval_1 at (100, 100)
      press("转填任务"), click(1250, 200),    // r_1 at (1000, 100)
      press("新建流向"), click(140, 250), click(1030, 200),
      press("新建流程"), messageBox("否"),    // given up: an empty drawing
      press("新建过程"), click(350, 200),
      doubleClick(350, 200), properties("草稿", ""),
      keys("Ctrl+N"), messageBox("是"), fileName("draft.PSR"),  // saved first, then empty
      press("新建文本"), click(250, 150),
      press("新建任务"), click(1050, 250),
      press("新建流向"), click(250, 150), click(840, 250),
      press("保存"), fileName("second.PSR"),
      drag(840, 250, 1040, 450),
      press("保存"), fileName("second_copy.PSR"),               // saved as another file
  }};
}

Session undoRedoMidway() {
  return {"undo_redo_midway", "", "history.PSR", {
      press("新建任务"), click(350, 250),     // oval_1 at (100, 100)
      press("转填任务"), click(1550, 200),    // r_1 at (1300, 100)
      press("新建流向"), click(140, 250), click(1330, 200),
      drag(140, 250, 340, 650),
      keys("Ctrl+Z"),                          // the drag
      keys("Ctrl+Z"),                          // the connector
      keys("Ctrl+Y"),                          // the connector again
      press("撤销"), press("重做"),
      drag(1330, 200, 1330, 900),
      doubleClick(1330, 900), properties("复核", "第二步"),
      keys("Ctrl+Z"),                          // the name
      press("新建文本"), click(250, 1650),     // a new edit ends what could be redone
      rightClick(140, 250), menuItem("背景透明"),
      keys("Ctrl+Z"), keys("Ctrl+Shift+Z"),
      click(140, 250), keys("Left"), keys("Ctrl+Z"),  // an arrow-key move taken back
      click(2200, 2200),
      keys("Ctrl+S"), fileName("history.PSR"),
  }};
}

Session zoomedWork() {
  return {"zoomed_work", "", "zoomed.PSR", {
      keys("Ctrl+-"),                          // 80 %
      press("新建任务"), click(350, 250),     // oval_1 at (100, 100)
      press("转填任务"), click(2550, 200),    // r_1 at (2300, 100), off the screen at 100 %
      press("新建过程"), click(350, 2700),    // rr_1 at (100, 2600)
      keys("Ctrl+-"),                          // 60 %
      press("新建流向"), click(140, 250), click(2330, 200),
      press("新建流向"), click(2330, 200), click(130, 2700),
      keys("Ctrl+0"), keys("Ctrl+="), keys("Ctrl+="),  // 150 % around the middle
      press("新建文本"), click(1750, 1650),   // text_1 at (1600, 1600)
      drag(1700, 1650, 1900, 1850),
      click(1900, 1850), drag(1950, 1908, 1950, 2008),  // its bottom edge
      rightClick(1900, 1850), menuItem("边框形式/下划线"),
      doubleClick(1900, 1850), properties("放大后写的", ""),
      keys("Ctrl+Shift+0"),                    // the whole drawing in view
      drag(140, 250, 540, 650),
      press("新建流向"), click(540, 650), click(1900, 1850),
      keys("Ctrl+S"), fileName("zoomed.PSR"),
  }};
}

}  // namespace

std::vector<Session> recordedSessions() {
  return {
      blocksOfEveryKind(),        namesAndDescriptions(),    selectAndResizeByHandles(),
      deleteBlocksAndConnectors(), dragBlocksAndCaptions(),   lineMenuFormatsAndColours(),
      joinsBetweenShapeKinds(),   notesJoinedToEveryKind(),  hubBlockMoved(),
      toolsArmedAndGivenUp(),     ellipseTextMenu(),         roundRectangleTextMenu(),
      rectangleTextMenu(),        textBlockMenu(),           pictureMenu(),
      openEditSave(),             newFlowAndSaveAs(),        undoRedoMidway(),
      zoomedWork(),
  };
}

}  // namespace flow::replay
