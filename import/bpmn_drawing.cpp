#include "import/bpmn_drawing.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "bpmn/reading_notes.h"
#include "core/edit_step.h"
#include "core/grid_size.h"
#include "core/lane_edits.h"
#include "core/lanes.h"
#include "core/object_kinds.h"
#include "import/column_layout.h"
#include "import/connector_fit.h"
#include "import/diagram_units.h"
#include "import/gateway_bridges.h"
#include "import/node_shown.h"
#include "layout/tidy_drawing.h"

namespace flow {
namespace {

using bpmn::BpmnProcess;
using bpmn::FlowNode;

// Window units left of and above blocks placed in columns.
constexpr long long kMargin = 80;
// Between a diagram and the blocks it gives no place, placed below it.
constexpr long long kBelowDiagram = 400;
// A modeler's event circle, in window units.
constexpr long long kEventSide = 36 * 4;

// A modeler draws events and gateways smaller than any block the designer places; their
// names get a smaller font, so that a word or two still fits their middle.
constexpr long long kSmallBlockWidth = 400;
BlockLook look_of(const engine::Box& box) {
  BlockLook look;
  if (box.Width() < kSmallBlockWidth) look.font_size = "-8";
  return look;
}

BlockSize default_size(const FlowNode& node, const Kind& kind) {
  if (bpmn::is_event(node.kind)) return {kEventSide, kEventSide};
  return {kind.default_width, kind.default_height};
}

// "a 2 个，b 1 个" of counts in the order first met.
std::string counted(const std::vector<std::pair<std::string, std::size_t>>& counts) {
  std::string text;
  for (const auto& [what, n] : counts) text += (text.empty() ? "" : "，") + what + " " + std::to_string(n) + " 个";
  return text;
}

void count(std::vector<std::pair<std::string, std::size_t>>& counts, std::string_view what) {
  for (auto& [known, n] : counts)
    if (known == what) {
      ++n;
      return;
    }
  counts.push_back({std::string(what), 1});
}

class ProcessDrawing {
 public:
  ProcessDrawing(Edits& edits, const BpmnProcess& process)
      : edits_(edits), process_(process), units_(process) {
    for (std::size_t i = 0; i < process.nodes.size(); ++i) node_at_.emplace(process.nodes[i].id, i);
    for (std::size_t i = 0; i < process.annotations.size(); ++i)
      annotation_at_.emplace(process.annotations[i].id, i);
    for (const bpmn::Lane& lane : process.lanes) lane_at_.emplace(lane.id, &lane);
    for (const bpmn::SequenceFlow& flow : process.flows)
      if (has_label(flow)) ++labels_not_shown_;
  }

  std::vector<std::string> run() {
    choose_bridges();
    place_blocks();
    {
      const edit_step step(edits_, "打开 BPMN 流程");
      add_blocks();
      connect();
      add_lanes();
      if (laid_out_) lay_out_along_the_flow();
    }
    return notes();
  }

 private:
  void choose_bridges() {
    std::vector<std::size_t> outgoing(process_.nodes.size(), 0);
    for (const bpmn::SequenceFlow& flow : process_.flows)
      if (const auto source = node_at_.find(flow.source); source != node_at_.end() && node_at_.contains(flow.target))
        ++outgoing[source->second];
    bridged_.assign(process_.nodes.size(), false);
    for (std::size_t i = 0; i < process_.nodes.size(); ++i)
      bridged_[i] = is_bridged_gateway(process_.nodes[i], outgoing[i]);
    // Bridges may stand for many more connectors than there are flows; past this they are
    // not made (gateways that fork into gateways that fork, a file made to be large).
    const std::size_t most_steps = 16 * (process_.nodes.size() + process_.flows.size()) + 100000;
    std::optional<std::vector<DrawnFlow>> drawn = drawn_flows(process_, bridged_, node_at_, most_steps);
    if (!drawn) {
      too_many_bridges_ = true;
      bridged_.assign(process_.nodes.size(), false);
      drawn = drawn_flows(process_, bridged_, node_at_, static_cast<std::size_t>(-1));
    }
    drawn_ = std::move(*drawn);
  }

  // Boxes from the diagram; the blocks it has none for in columns of their own, below it.
  void place_blocks() {
    const std::size_t nodes = process_.nodes.size();
    node_box_.resize(nodes);
    annotation_box_.resize(process_.annotations.size());
    std::vector<BlockSize> sizes;
    std::vector<std::size_t> pending_at(nodes + process_.annotations.size(), kNone);
    const auto wait = [&](std::size_t slot, BlockSize size) {
      pending_at[slot] = sizes.size();
      sizes.push_back(size);
    };
    bool any_placed = false;
    for (std::size_t i = 0; i < nodes; ++i) {
      if (bridged_[i]) continue;
      const FlowNode& node = process_.nodes[i];
      if (node.bounds) {
        node_box_[i] = units_.box(*node.bounds);
        any_placed = true;
      } else {
        wait(i, default_size(node, block_kind_of(node.kind)));
      }
    }
    for (std::size_t i = 0; i < process_.annotations.size(); ++i) {
      if (const auto& bounds = process_.annotations[i].bounds) {
        annotation_box_[i] = units_.box(*bounds);
        any_placed = true;
      } else {
        const Kind& text = kind_row(NodeKind::Text);
        wait(nodes + i, {text.default_width, text.default_height});
      }
    }
    if (sizes.empty()) return;
    laid_out_ = !any_placed;
    std::vector<std::pair<std::size_t, std::size_t>> links;
    for (const DrawnFlow& flow : drawn_)
      if (pending_at[flow.from] != kNone && pending_at[flow.to] != kNone)
        links.push_back({pending_at[flow.from], pending_at[flow.to]});
    for (const bpmn::Association& association : process_.associations) {
      const std::size_t from = slot_of(association.source), to = slot_of(association.target);
      if (from != kNone && to != kNone && pending_at[from] != kNone && pending_at[to] != kNone)
        links.push_back({pending_at[from], pending_at[to]});
    }
    const long long top = any_placed ? units_.bottom() + kBelowDiagram : kMargin;
    const std::vector<engine::Box> boxes = boxes_in_columns(sizes, links, kMargin, top);
    for (std::size_t i = 0; i < nodes; ++i)
      if (pending_at[i] != kNone) node_box_[i] = boxes[pending_at[i]];
    for (std::size_t i = 0; i < process_.annotations.size(); ++i)
      if (pending_at[nodes + i] != kNone) annotation_box_[i] = boxes[pending_at[nodes + i]];
  }

  // Nodes and annotations share one range of slots: the nodes first.
  std::size_t slot_of(std::string_view id) const {
    if (const auto node = node_at_.find(id); node != node_at_.end())
      return bridged_[node->second] ? kNone : node->second;
    if (const auto annotation = annotation_at_.find(id); annotation != annotation_at_.end())
      return process_.nodes.size() + annotation->second;
    return kNone;
  }

  void add_blocks() {
    node_id_.resize(process_.nodes.size());
    for (std::size_t i = 0; i < process_.nodes.size(); ++i) {
      if (bridged_[i]) continue;
      const FlowNode& node = process_.nodes[i];
      node_id_[i] = edits_.add_block(block_kind_of(node.kind), node_box_[i], look_of(node_box_[i]));
      edits_.set_text(node_id_[i], caption_of(node), description_of(node, lane_path(node)));
    }
    annotation_id_.resize(process_.annotations.size());
    for (std::size_t i = 0; i < process_.annotations.size(); ++i) {
      const bpmn::Annotation& annotation = process_.annotations[i];
      annotation_id_[i] = edits_.add_block(kind_row(NodeKind::Text), annotation_box_[i], look_of(annotation_box_[i]));
      edits_.set_text(annotation_id_[i], with_crlf_breaks(annotation.text),
                      with_crlf_breaks(annotation.documentation));
    }
  }

  // The process's own lanes (a lane within a lane is told in its blocks' descriptions): where
  // the diagram has them, as it draws them; else stacked one under the other, each block put
  // in its lane, for the layout along the flow to lay out within them.
  void add_lanes() {
    std::vector<const bpmn::Lane*> outer;
    for (const bpmn::Lane& lane : process_.lanes)
      if (lane.parent.empty()) outer.push_back(&lane);
    if (outer.empty()) return;
    std::vector<LaneId> made;
    for (const bpmn::Lane* lane : outer) {
      const LaneId id = add_lane(edits_, lane->name.empty() ? lane->id : lane->name);
      made.push_back(id);
      if (lane->bounds && !laid_out_) place_lane(id, units_.box(*lane->bounds));
    }
    if (!laid_out_) return;
    // Without a diagram: each block moved to the middle of its lane.
    const std::vector<Lane> lanes = lanes_of(edits_.canvas());
    for (std::size_t i = 0; i < process_.nodes.size(); ++i) {
      if (bridged_[i] || !node_id_[i]) continue;
      const std::string_view top = outermost_lane(process_.nodes[i]);
      for (std::size_t l = 0; l < outer.size(); ++l) {
        if (outer[l]->id != top) continue;
        const int index = lane_index(lanes, made[l]);
        const std::optional<Node> node = edits_.model().node(node_id_[i]);
        if (index < 0 || !node) break;
        const engine::Box& band = lanes[static_cast<std::size_t>(index)].box;
        const engine::Box box = node->box();
        const std::int64_t dy = band.top + band.Height() / 2 - (box.top + box.Height() / 2);
        edits_.move({node_id_[i]}, 0, static_cast<int>(dy));
        break;
      }
    }
  }

  void place_lane(LaneId id, const engine::Box& box) {
    const std::string name = kinds::lane_name(id.value);
    edits_.send(name + ".x=" + std::to_string(box.left) + " " + name + ".y=" + std::to_string(box.top) +
                " " + name + ".width=" + std::to_string(box.Width()) + " " + name +
                ".height=" + std::to_string(box.Height()));
  }

  // The id of the process's own lane that holds the node, through the lanes within it.
  std::string_view outermost_lane(const FlowNode& node) const {
    std::string_view lane = node.lane;
    for (std::size_t depth = 0; !lane.empty() && depth <= process_.lanes.size(); ++depth) {
      const auto found = lane_at_.find(lane);
      if (found == lane_at_.end()) return {};
      if (found->second->parent.empty()) return lane;
      lane = found->second->parent;
    }
    return {};
  }

  // The lanes from the outermost to the one that lists the node, by name (or id).
  std::string lane_path(const FlowNode& node) const {
    std::string path;
    std::string_view lane = node.lane;
    // A lane's parent is another lane of the file; the depth is bounded by the lanes there are.
    for (std::size_t depth = 0; !lane.empty() && depth <= process_.lanes.size(); ++depth) {
      const auto found = lane_at_.find(lane);
      if (found == lane_at_.end()) break;
      const bpmn::Lane& l = *found->second;
      const std::string& name = l.name.empty() ? l.id : l.name;
      path = path.empty() ? name : name + " / " + path;
      lane = l.parent;
    }
    return path;
  }

  void connect() {
    std::vector<Edits::Link> links;
    links.reserve(drawn_.size() + process_.associations.size());
    for (const DrawnFlow& flow : drawn_) {
      std::vector<UnitPoint> line;
      for (const bpmn::SequenceFlow* through : flow.through) {
        const std::vector<UnitPoint> points = units_.points(through->waypoints);
        line.insert(line.end(), points.begin(), points.end());
      }
      links.push_back({node_id_[flow.from], node_id_[flow.to],
                       style_fitting(node_box_[flow.from], node_box_[flow.to], line)});
    }
    for (const bpmn::Association& association : process_.associations) {
      const std::size_t from = slot_of(association.source), to = slot_of(association.target);
      if (from == kNone || to == kNone) {
        ++associations_not_shown_;
        continue;
      }
      links.push_back({id_in_slot(from), id_in_slot(to),
                       style_fitting(box_in_slot(from), box_in_slot(to), units_.points(association.waypoints))});
    }
    const std::vector<EdgeId> edges = edits_.connect_all(links);
    for (std::size_t i = 0; i < drawn_.size() && i < edges.size(); ++i) label(edges[i], drawn_[i]);
  }

  static bool has_label(const bpmn::SequenceFlow& flow) { return !flow.name.empty() || !flow.condition.empty(); }

  // A connector says its flow's name, or without one its condition, as the export writes a
  // label back as both. Through gateways that are not drawn, the first flow that says
  // something: the one leaving the block, else one nearer the next.
  void label(EdgeId edge, const DrawnFlow& flow) {
    for (const bpmn::SequenceFlow* through : flow.through) {
      if (!has_label(*through)) continue;
      const std::string& text = through->name.empty() ? through->condition : through->name;
      if (edits_.set_label(edge, with_crlf_breaks(text))) --labels_not_shown_;
      if (!through->name.empty() && !through->condition.empty() && through->condition != through->name)
        ++conditions_behind_names_;
      return;
    }
  }

  // A model without a diagram is laid out as 整理布局 lays a drawing out, along the flow from
  // left to right as modelers draw it; the columns it was put in stay should the layout fail.
  void lay_out_along_the_flow() {
    layout::TidyRequest request;
    request.direction = layout::Direction::LeftToRight;
    request.grid = kInitialGridSize;
    layout::tidy_drawing(edits_, request);
  }

  NodeId id_in_slot(std::size_t slot) const {
    return slot < node_id_.size() ? node_id_[slot] : annotation_id_[slot - node_id_.size()];
  }
  const engine::Box& box_in_slot(std::size_t slot) const {
    return slot < node_box_.size() ? node_box_[slot] : annotation_box_[slot - node_box_.size()];
  }

  std::vector<std::string> notes() const {
    std::vector<std::string> lines = bpmn::reading_notes(process_);
    // A decision chooses one way, as an exclusive gateway does: other gateways drawn as one
    // lose what they meant beyond that (their kind stays in the description).
    std::vector<std::pair<std::string, std::size_t>> gateways;
    for (std::size_t i = 0; i < process_.nodes.size(); ++i)
      if (const bpmn::NodeKind kind = process_.nodes[i].kind;
          !bridged_[i] && bpmn::is_gateway(kind) && kind != bpmn::NodeKind::ExclusiveGateway)
        count(gateways, bpmn::chinese_name(kind));
    if (!gateways.empty()) lines.push_back("网关画成了只取一条分支的判断块：" + counted(gateways));
    if (too_many_bridges_) lines.push_back("网关之间的连线太多，没有把网关化为直接的流向");
    if (labels_not_shown_ > 0)
      lines.push_back("流向上的名称和条件没有显示：" + std::to_string(labels_not_shown_) + " 条");
    if (conditions_behind_names_ > 0)
      lines.push_back("流向显示了名称，没有显示条件：" + std::to_string(conditions_behind_names_) + " 条");
    if (associations_not_shown_ > 0)
      lines.push_back("连到没有画出的网关的关联没有显示：" + std::to_string(associations_not_shown_) + " 条");
    if (laid_out_) lines.push_back("文件没有图形信息，流程图按流向自动排列");
    return lines;
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  Edits& edits_;
  const BpmnProcess& process_;
  const DiagramUnits units_;
  std::unordered_map<std::string_view, std::size_t> node_at_, annotation_at_;
  std::unordered_map<std::string_view, const bpmn::Lane*> lane_at_;
  std::vector<bool> bridged_;
  std::vector<DrawnFlow> drawn_;
  std::vector<engine::Box> node_box_, annotation_box_;
  std::vector<NodeId> node_id_, annotation_id_;
  bool too_many_bridges_ = false;
  bool laid_out_ = false;
  std::size_t labels_not_shown_ = 0;  // flows whose name or condition no connector says
  std::size_t conditions_behind_names_ = 0;
  std::size_t associations_not_shown_ = 0;
};

}  // namespace

std::vector<std::string> draw_bpmn_process(Edits& edits, const BpmnProcess& process) {
  return ProcessDrawing(edits, process).run();
}

}  // namespace flow
