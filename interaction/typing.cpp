#include "interaction/typing.h"

#include <algorithm>

#include "core/connector_tag.h"

namespace flow {
namespace {

// The condition of the one connector selected, alone.
std::optional<TypingTarget> condition_target(const Selection& selection, const FlowModel& model) {
  const auto& edges = selection.highlighted_edges();
  if (edges.size() != 1 || !selection.highlighted_nodes().empty()) return std::nullopt;
  const std::optional<Edge> edge = model.edge(edges.front());
  if (!edge) return std::nullopt;
  return TypingTarget{NodeId{}, segment_name(edges.front().value, 0), edge->label, edges.front()};
}

}  // namespace

std::optional<TypingTarget> typing_target(const Selection& selection, const FlowModel& model,
                                          const Tools& tools) {
  if (!tools.state().empty()) return std::nullopt;
  const NodeId selected = model.node_named(selection.object());
  const std::optional<Node> node = model.node(selected);
  if (!node) return condition_target(selection, model);
  if (!node->text) return std::nullopt;
  // A selection of several blocks, or of a connector beside the block, types into none.
  const auto& nodes = selection.highlighted_nodes();
  const bool others = std::any_of(nodes.begin(), nodes.end(), [&](NodeId id) { return id != selected; });
  if (others || !selection.highlighted_edges().empty()) return std::nullopt;
  return TypingTarget{selected, node->text->name, node->text->text};
}

bool write_typed_name(Edits& edits, const TypingTarget& target, std::string_view typed) {
  if (target.is_condition()) return edits.set_label(target.edge, typed);
  const std::optional<Node> node = edits.model().node(target.node);
  if (!node || !node->text || node->caption() == typed) return false;
  // The description is written back as it is, which leaves it unchanged.
  const std::string description(node->description());
  edits.set_text(target.node, typed, description);
  return true;
}

}  // namespace flow
