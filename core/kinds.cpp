#include "core/kinds.h"

#include <array>

namespace flow {
namespace {

using engine::ObjectType;

constexpr std::array<Kind, kNodeKindCount> kKinds = {{
    {.kind = NodeKind::Ellipse,
     .type = ObjectType::Ellipse,
     .type_name = "ellipse",
     .prefix = "oval_",
     .default_width = 530,
     .default_height = 270,
     .caption = CaptionRule::OverShape,
     .caption_margin_x = 6,
     .caption_margin_y = 6,
     .filled = true,
     .flow_role = FlowRole::Step,
     .flow_data_pass = 1,
     .bpmn_element = "task",
     .tool_state = "oval_t",
     .button = "cb_1",
     .button_caption = "新建任务",
     .button_tip = "新建任务：单击画布空白处放置椭圆任务块",
     .shortcut = "Ctrl+1",
     .picture_file = false,
     .create_start = "create ellipse(band=detail ",
     .create_end = " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='32768' "
                   "pen.style='0' pen.width='5' pen.color='0'  background.mode='2' "
                   "background.color='65280' )"},
    // A process of its own, which the flow calls.
    {.kind = NodeKind::RoundRectangle,
     .type = ObjectType::RoundRectangle,
     .type_name = "roundrectangle",
     .prefix = "rr_",
     .default_width = 517,
     .default_height = 244,
     .caption = CaptionRule::OverShape,
     .caption_margin_x = 6,
     .caption_margin_y = 6,
     .filled = true,
     .flow_role = FlowRole::Step,
     .flow_data_pass = 2,
     .bpmn_element = "callActivity",
     .tool_state = "rr_t",
     .button = "cb_3",
     .button_caption = "新建过程",
     .button_tip = "新建过程：单击画布空白处放置圆角矩形过程块",
     .shortcut = "Ctrl+3",
     .picture_file = false,
     .create_start = "create roundrectangle(band=detail ellipseheight='36' ellipsewidth='41' ",
     .create_end = " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='8421376' "
                   "pen.style='0' pen.width='5' pen.color='0'  background.mode='2' "
                   "background.color='33554432' )"},
    // A form a person fills in.
    {.kind = NodeKind::Rectangle,
     .type = ObjectType::Rectangle,
     .type_name = "rectangle",
     .prefix = "r_",
     .default_width = 517,
     .default_height = 244,
     .caption = CaptionRule::OverShape,
     .caption_margin_x = 6,
     .caption_margin_y = 6,
     .filled = true,
     .flow_role = FlowRole::Step,
     .flow_data_pass = 3,
     .bpmn_element = "userTask",
     .tool_state = "r_t",
     .button = "cb_8",
     .button_caption = "转填任务",
     .button_tip = "转填任务：单击画布空白处放置矩形任务块",
     .shortcut = "Ctrl+4",
     .picture_file = false,
     .create_start = "create rectangle(band=detail ",
     .create_end = " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='134217729' "
                   "pen.style='0' pen.width='5' pen.color='0'  background.mode='2' "
                   "background.color='33554432' )"},
    {.kind = NodeKind::Picture,
     .type = ObjectType::Bitmap,
     .type_name = "bitmap",
     .prefix = "p_",
     .default_width = 517,
     .default_height = 244,
     .caption = CaptionRule::OverShape,
     .caption_margin_x = 6,
     .caption_margin_y = 6,
     .filled = false,
     .flow_role = FlowRole::Step,
     .flow_data_pass = 5,
     .bpmn_element = "task",
     .tool_state = "p_t",
     .button = "cb_11",
     .button_caption = "新建图片",
     .button_tip = "新建图片：单击画布空白处，选择图片文件放置图片块",
     .shortcut = "Ctrl+6",
     .picture_file = true,
     .create_start = "create bitmap(band=detail ",
     .create_end = " visible='1' resizeable=1  moveable=1  )"},
    // A note beside the flow; made as a text object of its own (core/block_commands.h).
    {.kind = NodeKind::Text,
     .type = ObjectType::Text,
     .type_name = "text",
     .prefix = "text_",
     .default_width = 300,
     .default_height = 100,
     .caption = CaptionRule::OwnText,
     .caption_margin_x = 0,
     .caption_margin_y = 0,
     .filled = false,
     .flow_role = FlowRole::Note,
     .flow_data_pass = 4,
     .bpmn_element = "textAnnotation",
     .tool_state = "text_t",
     .button = "cb_7",
     .button_caption = "新建文本",
     .button_tip = "新建文本：单击画布空白处放置文本块",
     .shortcut = "Ctrl+5",
     .picture_file = false,
     .create_start = "",
     .create_end = ""},
    // A choice: one of its outgoing connectors is taken, the one whose label holds.
    {.kind = NodeKind::Decision,
     .type = ObjectType::Diamond,
     .type_name = "diamond",
     .prefix = "dec_",
     .default_width = 500,
     .default_height = 300,
     .caption = CaptionRule::OverShape,
     .caption_margin_x = 4,
     .caption_margin_y = 5,
     .filled = true,
     .flow_role = FlowRole::Choice,
     .flow_data_pass = 6,
     .bpmn_element = "exclusiveGateway",
     .tool_state = "dec_t",
     .button = "cb_18",
     .button_caption = "新建判断",
     .button_tip = "新建判断：单击画布空白处放置菱形判断块，从它画出的每条流向是一个分支",
     .shortcut = "Ctrl+7",
     .picture_file = false,
     .create_start = "create diamond(band=detail ",
     .create_end = " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='10086143' "
                   "pen.style='0' pen.width='5' pen.color='0'  background.mode='2' "
                   "background.color='33554432' )"},
}};

bool begins_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::span<const Kind> kinds_table() { return kKinds; }

const Kind& kind_row(NodeKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

const Kind* kind_of_name(std::string_view name) {
  // Asked of every object that changes (a connector's segments the most): the first letter
  // turns most names away before any comparison.
  if (name.empty()) return nullptr;
  for (const Kind& kind : kKinds)
    if (kind.prefix[0] == name[0] && begins_with(name, kind.prefix)) return &kind;
  return nullptr;
}

const Kind* kind_of_tool(std::string_view state) {
  if (state.empty()) return nullptr;
  for (const Kind& kind : kKinds)
    if (kind.tool_state == state) return &kind;
  return nullptr;
}

const Kind* kind_of_type(engine::ObjectType type) {
  for (const Kind& kind : kKinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

}  // namespace flow
