#include "core/kinds.h"

#include <array>

namespace flow {
namespace {

using engine::ObjectType;

constexpr std::array<Kind, kNodeKindCount> kKinds = {{
    {NodeKind::Ellipse, ObjectType::Ellipse, "ellipse", "oval_", 530, 270, CaptionRule::OverShape,
     true, FlowRole::Step, 1, "task", false, "oval_t", "cb_1", "新建任务",
     "新建任务：单击画布空白处放置椭圆任务块", "Ctrl+1", false,
     "create ellipse(band=detail ",
     " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='32768' pen.style='0' "
     "pen.width='5' pen.color='0'  background.mode='2' background.color='65280' )"},
    {NodeKind::RoundRectangle, ObjectType::RoundRectangle, "roundrectangle", "rr_", 517, 244,
     CaptionRule::OverShape, true, FlowRole::Step, 2, "subProcess", true, "rr_t", "cb_3",
     "新建过程", "新建过程：单击画布空白处放置圆角矩形过程块", "Ctrl+3", false,
     "create roundrectangle(band=detail ellipseheight='36' ellipsewidth='41' ",
     " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='8421376' pen.style='0' "
     "pen.width='5' pen.color='0'  background.mode='2' background.color='33554432' )"},
    {NodeKind::Rectangle, ObjectType::Rectangle, "rectangle", "r_", 517, 244,
     CaptionRule::OverShape, true, FlowRole::Step, 3, "userTask", false, "r_t", "cb_8",
     "转填任务", "转填任务：单击画布空白处放置矩形任务块", "Ctrl+4", false,
     "create rectangle(band=detail ",
     " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='134217729' "
     "pen.style='0' pen.width='5' pen.color='0'  background.mode='2' "
     "background.color='33554432' )"},
    {NodeKind::Picture, ObjectType::Bitmap, "bitmap", "p_", 517, 244, CaptionRule::OverShape,
     false, FlowRole::Step, 5, "task", false, "p_t", "cb_11", "新建图片",
     "新建图片：单击画布空白处，选择图片文件放置图片块", "Ctrl+6", true,
     "create bitmap(band=detail ", " visible='1' resizeable=1  moveable=1  )"},
    {NodeKind::Text, ObjectType::Text, "text", "text_", 300, 100, CaptionRule::OwnText, false,
     FlowRole::Note, 4, "textAnnotation", false, "text_t", "cb_7", "新建文本",
     "新建文本：单击画布空白处放置文本块", "Ctrl+5", false, "", ""},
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
