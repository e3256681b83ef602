#pragma once
// Align and distribute: new boxes for selected blocks, lined up on one edge or their middles,
// spread with equal gaps, or given one width or height. The edits put them on the canvas as
// one step, and the connectors follow (Edits::place).

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/ids.h"
#include "engine/object_box.h"

namespace flow {

enum class Alignment {
  Left, CentreX, Right,     // 左对齐, 水平居中, 右对齐: on the selection's left, middle, right
  Top, CentreY, Bottom,     // 顶端对齐, 垂直居中, 底端对齐
  DistributeX, DistributeY, // 横向等距分布, 纵向等距分布: equal gaps between the first and last
  SameWidth, SameHeight,    // 等宽, 等高: the width or height of the reference block
};

struct AlignmentCommand {
  Alignment alignment;
  std::string_view id;       // the command's id in the window's table of commands
  std::string_view caption;  // what the menu and the history call it
  std::size_t fewest;        // the blocks it needs to do anything
};
// Every command, in menu order.
std::span<const AlignmentCommand> alignment_commands();
const AlignmentCommand& alignment_command(Alignment alignment);
// The command with the menu item or command id `id`, or null.
const AlignmentCommand* alignment_command_named(std::string_view id);

struct PlacedBlock {
  NodeId id;
  engine::Box box;
  bool operator==(const PlacedBlock&) const = default;
};

// The blocks whose box `alignment` changes, with their new boxes. `reference` is the block
// whose width or height 等宽 and 等高 give the others (the first of `blocks` when none).
std::vector<PlacedBlock> aligned(const std::vector<PlacedBlock>& blocks, Alignment alignment,
                                 NodeId reference = {});

}  // namespace flow
