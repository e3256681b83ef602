// Align and distribute the selected blocks: their new boxes from interaction/alignment.h, put
// on the canvas as one step with their captions and connectors following.

#include <string>
#include <utility>
#include <vector>

#include "app/designer.h"

namespace flow {

void w_flow_design::ue_align(Alignment alignment) {
  std::vector<PlacedBlock> blocks;
  for (NodeId id : selection_.nodes())
    if (const std::optional<Node> node = model_.node(id)) blocks.push_back({id, node->box()});
  // 等宽 and 等高 take the size of the block clicked last.
  const std::vector<PlacedBlock> moved = aligned(blocks, alignment, model_.node_named(selection_.object()));
  if (moved.empty()) return;
  std::vector<std::pair<NodeId, engine::Box>> boxes;
  boxes.reserve(moved.size());
  for (const PlacedBlock& block : moved) boxes.emplace_back(block.id, block.box);
  const AlignmentCommand& command = alignment_command(alignment);
  edits_.place(boxes, std::string(command.caption) + " " + std::to_string(blocks.size()) + " 个块");
}

}  // namespace flow
