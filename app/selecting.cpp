// Selecting many blocks at once: Shift or Ctrl and a click, the selection box, Ctrl+A; and what
// the arrow keys and Delete do to several. The set is view state (interaction/selection.h):
// selecting marks nothing modified and is no step of the history.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/designer.h"
#include "core/connector_tag.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "interaction/box_selection.h"

namespace flow {

void w_flow_design::wf_set_click_extends(bool extends) { click_extends_ = extends; }

std::string w_flow_design::name_selected_for(NodeId node, EdgeId edge) const {
  if (node) return model_.name_of(node);
  if (edge) return segment_name(edge.value, 0);
  return {};
}

bool w_flow_design::wf_click_in_selection(const std::string& sobject, bool extends) {
  alone_on_release_ = false;
  const bool pointer = tools_.state().empty();
  const NodeId node = model_.node_named(sobject);
  const EdgeId edge = model_.edge(FlowModel::edge_of_segment(sobject)) ? FlowModel::edge_of_segment(sobject)
                                                                        : EdgeId{};
  if (extends && pointer) {
    // On the background the selection stays, for a selection box that adds to it.
    if (!node && !edge) return sobject.empty() || kinds::is_background(sobject) || kinds::is_grid_line(sobject);
    const bool selected = node ? selection_.contains(node) : selection_.contains(edge);
    if (!selected) {
      wf_select_object(sobject, true);
      selection_.set_object(sobject);
    } else {
      node ? selection_.remove(node) : selection_.remove(edge);
      const bool was_the_click =
          node ? model_.node_named(selection_.object()) == node
               : FlowModel::edge_of_segment(selection_.object()) == edge;
      // The click's object goes to the last of those still selected.
      if (was_the_click) {
        const NodeId last_node = selection_.nodes().empty() ? NodeId{} : selection_.nodes().back();
        const EdgeId last_edge = selection_.edges().empty() ? EdgeId{} : selection_.edges().back();
        selection_.set_object(name_selected_for(last_node, last_node ? EdgeId{} : last_edge));
      }
    }
    ws_.post([this, framed = selection_.object()] { wf_create_resizeborder(framed); });
    return true;
  }
  if (!selection_.many()) return false;
  const bool member = (node && selection_.contains(node)) || (edge && selection_.contains(edge));
  if (pointer && member) {
    // A drag of any of them moves them all.
    if (node) placing_.note_block(sobject);
    selection_.set_object(sobject);
    alone_on_release_ = true;
    ws_.post([this, framed = sobject] { wf_create_resizeborder(framed); });
    return true;
  }
  // The click starts from one object again.
  selection_.clear_highlight();
  selection_.unframe();
  return false;
}

void w_flow_design::wf_select_set(const std::vector<NodeId>& nodes, const std::vector<EdgeId>& edges) {
  selection_.select(nodes, edges);
  const NodeId first_node = selection_.nodes().empty() ? NodeId{} : selection_.nodes().front();
  const EdgeId first_edge = selection_.edges().empty() ? EdgeId{} : selection_.edges().front();
  const std::string first = name_selected_for(first_node, first_node ? EdgeId{} : first_edge);
  if (first_node) placing_.note_block(first);
  selection_.set_object(first);
  wf_create_resizeborder(first);
}

void w_flow_design::ue_select_all() { wf_select_set(model_.nodes(), model_.edges()); }

void w_flow_design::wf_select_in_box(const engine::Box& area, bool touching, bool adding) {
  BoxSelection found = select_in_box(model_, area, touching);
  if (adding) {
    std::vector<NodeId> nodes = selection_.nodes();
    nodes.insert(nodes.end(), found.nodes.begin(), found.nodes.end());
    std::vector<EdgeId> edges = selection_.edges();
    for (EdgeId edge : edges_between(model_, nodes)) edges.push_back(edge);
    wf_select_set(nodes, edges);
    return;
  }
  wf_select_set(found.nodes, found.edges);
}

bool w_flow_design::wf_among_many(const std::string& name) const {
  if (!selection_.many()) return false;
  if (const NodeId node = model_.node_named(name)) return selection_.contains(node);
  const EdgeId edge = FlowModel::edge_of_segment(name);
  return edge && selection_.contains(edge);
}

void w_flow_design::wf_run_selection_command(std::string_view id, const std::string& name) {
  // A block's menu acts on its block: the block becomes the selection when it is not in it.
  const NodeId node = model_.node_named(name);
  const bool on_selection = id == "paste" || id == "select_all";
  if (node && !on_selection && !selection_.contains(node)) wf_select_set({node}, {});
  if (id == "copy") ue_copy();
  else if (id == "cut") ue_cut();
  // Where the menu was opened: the right press put the pointer there.
  else if (id == "paste") ue_paste(true);
  else if (id == "duplicate") ue_duplicate();
  else if (id == "delete") ue_delete_object();
  else if (id == "select_all") ue_select_all();
  else if (const AlignmentCommand* command = alignment_command_named(id)) ue_align(command->alignment);
}

void w_flow_design::frame_others_selected(NodeId framed) {
  std::vector<engine::Box> boxes;
  if (selection_.many()) {
    boxes.reserve(selection_.nodes().size());
    for (NodeId id : selection_.nodes()) {
      if (id == framed) continue;
      if (const std::optional<Node> node = model_.node(id)) boxes.push_back(node->box());
    }
  }
  selection_.frame_others(std::move(boxes));
}

bool w_flow_design::wf_move_selection(int dx, int dy) {
  std::vector<NodeId> nodes;
  std::int64_t left = INT64_MAX, top = INT64_MAX;
  for (NodeId id : selection_.nodes()) {
    const std::optional<Node> node = model_.node(id);
    if (!node) continue;
    nodes.push_back(id);
    // Blocks already beyond the edge (from a file) do not hold the others back.
    if (node->shape->x >= 0) left = std::min<std::int64_t>(left, node->shape->x);
    if (node->shape->y >= 0) top = std::min<std::int64_t>(top, node->shape->y);
  }
  if (nodes.empty()) return false;
  // A step towards the top or the left stops at the canvas's edge for the nearest block, and
  // the others keep their places beside it.
  if (dx < 0 && left != INT64_MAX) dx = static_cast<int>(std::max<std::int64_t>(dx, -left));
  if (dy < 0 && top != INT64_MAX) dy = static_cast<int>(std::max<std::int64_t>(dy, -top));
  edits_.move(nodes, dx, dy);
  return true;
}

void w_flow_design::wf_delete_selection(const std::string& label) {
  const std::vector<NodeId> nodes = selection_.nodes();
  const std::vector<EdgeId> edges = selection_.edges();
  remove_handles();
  {
    const edit_step step(edits_, label);
    edits_.remove(nodes, edges);
  }
  // What was selected is gone, and shows no highlight any more.
  selection_.clear_highlight();
  selection_.clear_object();
}

}  // namespace flow
