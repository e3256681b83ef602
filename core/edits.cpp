#include "core/edits.h"

#include <algorithm>
#include <cctype>

#include "core/block_commands.h"
#include "core/connector_tag.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/quoting.h"
#include "core/step_names.h"

namespace flow {
namespace {

// A value as the command grammar takes it: a whole number bare, anything else quoted.
std::string command_value(std::string_view value) {
  const std::string_view digits = value.substr(!value.empty() && value[0] == '-' ? 1 : 0);
  const bool number = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  return number ? std::string(value) : quote_value(value);
}

int clamped(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

Edits::Edits(FlowModel& model, NameCounters& counters) : model_(model), counters_(counters) {}

bool Edits::send(const std::string& command) {
  // Only accepted commands that changed the drawing count as edits: a pointer, a view mark or
  // a value the object already has leaves the drawing as it is in its file. The engine's
  // error text is not shown.
  const std::uint64_t before = canvas().Revision();
  if (!canvas().Modify(command).empty()) return false;
  if (canvas().Revision() != before) drawing_changed();
  return true;
}

void Edits::follow(const std::vector<MovedNode>& moved) {
  if (moved.empty()) return;
  for (FollowUp* follow_up : follow_ups_) follow_up->follow(moved);
  // What the follow-ups moved themselves (a caption fitted) needs no follow-up of its own.
  model_.forget_moved();
}

NodeId Edits::add_block(const Kind& kind, const engine::Box& box, const BlockLook& look) {
  const std::string name = std::string(kind.prefix) + std::to_string(++counters_.of(kind.kind));
  const int x = clamped(box.left), y = clamped(box.top);
  const int width = clamped(box.right - box.left), height = clamped(box.bottom - box.top);
  // The shape and its caption are placed in one step.
  const edit_step step(*this, "放置 " + name);
  if (kind.caption == CaptionRule::OwnText) {
    send(text_block_create_command(name, x, y, width, height, look.border, look.font_size));
  } else {
    send(shape_create_command(kind, name, x, y, width, height, look.picture_file));
    const std::string caption = kinds::caption_of(name);
    send(caption_create_command(kind, caption, x, y, width, height, look.font_size));
    canvas().SetPosition(caption, "", true);
  }
  return model_.node_named(name);
}

EdgeId Edits::connect(NodeId from, NodeId to, int style, int pen_style) {
  if (!router_ || !model_.node(from) || !model_.node(to)) return {};
  return router_->connect(model_.name_of(from), model_.name_of(to), style, pen_style);
}

std::vector<EdgeId> Edits::connect_all(const std::vector<Link>& links) {
  std::vector<Connection> connections;
  connections.reserve(links.size());
  for (const Link& link : links)
    if (router_ && model_.node(link.from) && model_.node(link.to))
      connections.push_back({model_.name_of(link.from), model_.name_of(link.to), link.style, 0});
  if (connections.empty()) return {};
  const edit_step step(*this, "新建流向 " + std::to_string(connections.size()) + " 条");
  return router_->connect_all(connections);
}

void Edits::move(const std::vector<NodeId>& nodes, int dx, int dy) {
  std::vector<Node> known;
  for (NodeId id : nodes)
    if (std::optional<Node> node = model_.node(id)) known.push_back(*node);
  if (known.empty() || (dx == 0 && dy == 0)) return;
  const std::string what = known.size() == 1 ? step_object(canvas(), std::string(known[0].name))
                                             : std::to_string(known.size()) + " 个块";
  const edit_step step(*this, "移动 " + what);
  for (const Node& node : known) {
    const std::string name(node.name);
    send(name + ".x=" + std::to_string(clamped(std::int64_t{node.shape->x} + dx)) + " " + name +
         ".y=" + std::to_string(clamped(std::int64_t{node.shape->y} + dy)));
  }
  follow(model_.take_moved());
}

void Edits::place(const std::vector<Placement>& placements) {
  std::vector<std::pair<Node, const Placement*>> moving;
  for (const Placement& placement : placements) {
    const std::optional<Node> node = model_.node(placement.node);
    if (node && (node->shape->x != placement.x || node->shape->y != placement.y))
      moving.emplace_back(*node, &placement);
  }
  if (moving.empty()) return;
  const std::string what = moving.size() == 1
                               ? step_object(canvas(), std::string(moving[0].first.name))
                               : std::to_string(moving.size()) + " 个块";
  const edit_step step(*this, "移动 " + what);
  for (const auto& [node, placement] : moving) {
    const std::string name(node.name);
    send(name + ".x=" + std::to_string(placement->x) + " " + name + ".y=" +
         std::to_string(placement->y));
  }
  follow(model_.take_moved());
}

void Edits::resize(NodeId id, const engine::Box& box) {
  const std::optional<Node> node = model_.node(id);
  if (!node) return;
  const std::string name(node->name);
  const edit_step step(*this, "调整大小 " + step_object(canvas(), name));
  send(name + ".x=" + std::to_string(clamped(box.left)) + " " + name + ".y=" +
       std::to_string(clamped(box.top)) + " " + name + ".width=" +
       std::to_string(clamped(box.right - box.left)) + " " + name + ".height=" +
       std::to_string(clamped(box.bottom - box.top)));
  follow(model_.take_moved());
}

void Edits::set_text(NodeId id, std::string_view name, std::string_view description) {
  const std::optional<Node> node = model_.node(id);
  if (!node || !node->text) return;
  const std::string holder = node->text->name;
  const edit_step step(*this, "编辑文字 " + step_object(canvas(), holder));
  send(holder + ".text = " + quote_value(name));
  send(holder + ".tag = " + quote_value(description));
}

void Edits::restyle(NodeId id, BlockPart part, std::string_view property, std::string_view value) {
  const std::optional<Node> node = model_.node(id);
  if (!node) return;
  const engine::Object* object = part == BlockPart::Caption ? node->text : node->shape;
  if (!object) return;
  const edit_step step(*this, "修改样式 " + step_object(canvas(), object->name));
  send(object->name + "." + std::string(property) + " = " + command_value(value));
}

void Edits::restyle(EdgeId edge, std::string_view property, std::string_view value) {
  if (!edge) return;
  const line_tag tag = parse_line_tag_text(canvas().Describe(segment_name(edge.value, 0) + ".tag"));
  const edit_step step(*this, "修改样式 " + segment_name(edge.value, 0));
  // One request for all segments, so the connector changes at once.
  std::string command;
  for (int code : segment_codes(tag.line_style))
    command += " " + segment_name(edge.value, code) + "." + std::string(property) + " = " +
               command_value(value);
  send(command);
}

void Edits::set_line_styles(const std::vector<LineStyleChange>& changes) {
  std::vector<LineStyleChange> needed;
  for (const LineStyleChange& change : changes) {
    const std::optional<Edge> drawn = model_.edge(change.edge);
    if (drawn && drawn->style != change.style) needed.push_back(change);
  }
  if (!router_ || needed.empty()) return;
  const std::string what = needed.size() == 1 ? segment_name(needed[0].edge.value, 0)
                                              : std::to_string(needed.size()) + " 条流向";
  const edit_step step(*this, "修改样式 " + what);
  router_->reroute(needed);
}

bool Edits::set_label(EdgeId edge, std::string_view label) {
  const std::string first = segment_name(edge.value, 0);
  const engine::Object* segment = edge ? canvas().Find(first) : nullptr;
  if (!segment || segment->type != engine::ObjectType::Line || segment->look().label == label) return false;
  const edit_step step(*this, "设置条件 " + step_object(canvas(), first));
  send(first + ".label = " + quote_value(label));
  return true;
}

void Edits::remove(const std::vector<NodeId>& nodes, const std::vector<EdgeId>& edges) {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> blocks;
  for (NodeId id : nodes) {
    const std::optional<Node> node = model_.node(id);
    if (!node) continue;
    std::vector<std::string> parts{std::string(node->name)};
    if (node->text && node->text != node->shape) parts.push_back(node->text->name);
    names.insert(names.end(), parts.begin(), parts.end());
    blocks.push_back(std::move(parts));
  }
  std::vector<int> numbers;
  for (EdgeId edge : model_.edges_naming(names)) numbers.push_back(edge.value);
  for (EdgeId edge : edges)
    if (model_.edge(edge)) numbers.push_back(edge.value);
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  if (blocks.empty() && numbers.empty()) return;
  std::string what = std::to_string(blocks.size() + edges.size()) + " 个对象";
  if (blocks.size() == 1 && edges.empty()) what = step_object(canvas(), blocks[0][0]);
  if (blocks.empty() && numbers.size() == 1) what = segment_name(numbers[0], 0);
  const edit_step step(*this, "删除 " + what);
  for (const std::vector<std::string>& parts : blocks) destroy_block(parts);
  for (int number : numbers) remove_edge(number);
}

void Edits::remove_edge(int number) {
  const line_tag tag = parse_line_tag_text(canvas().Describe(segment_name(number, 0) + ".tag"));
  for (int code : segment_codes(tag.line_style)) send("destroy " + segment_name(number, code));
}

std::string Edits::destroy_block(const std::vector<std::string>& names) {
  if (names.empty()) return {};
  std::string command = "destroy " + names[0];
  if (names.size() > 1) command += " destroy " + names[1];
  return canvas().Modify(command);
}

}  // namespace flow
