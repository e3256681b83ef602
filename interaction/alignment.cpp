#include "interaction/alignment.h"

#include <algorithm>
#include <numeric>

namespace flow {
namespace {

constexpr AlignmentCommand kCommands[] = {
    {Alignment::Left, "align_left", "左对齐", 2},
    {Alignment::CentreX, "align_centre", "水平居中", 2},
    {Alignment::Right, "align_right", "右对齐", 2},
    {Alignment::Top, "align_top", "顶端对齐", 2},
    {Alignment::CentreY, "align_middle", "垂直居中", 2},
    {Alignment::Bottom, "align_bottom", "底端对齐", 2},
    {Alignment::DistributeX, "distribute_across", "横向等距分布", 3},
    {Alignment::DistributeY, "distribute_down", "纵向等距分布", 3},
    {Alignment::SameWidth, "same_width", "等宽", 2},
    {Alignment::SameHeight, "same_height", "等高", 2},
};

std::int64_t middle(std::int64_t low, std::int64_t high) { return low + (high - low) / 2; }

engine::Box moved(const engine::Box& box, std::int64_t dx, std::int64_t dy) {
  return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

engine::Box bounds(const std::vector<PlacedBlock>& blocks) {
  engine::Box all = blocks.front().box;
  for (const PlacedBlock& block : blocks) all.Unite(block.box);
  return all;
}

// Each box moved so that its edge (or middle) on one axis lies at `to`.
engine::Box lined_up(const engine::Box& box, Alignment alignment, const engine::Box& all) {
  switch (alignment) {
    case Alignment::Left: return moved(box, all.left - box.left, 0);
    case Alignment::Right: return moved(box, all.right - box.right, 0);
    case Alignment::CentreX:
      return moved(box, middle(all.left, all.right) - middle(box.left, box.right), 0);
    case Alignment::Top: return moved(box, 0, all.top - box.top);
    case Alignment::Bottom: return moved(box, 0, all.bottom - box.bottom);
    case Alignment::CentreY:
      return moved(box, 0, middle(all.top, all.bottom) - middle(box.top, box.bottom));
    default: return box;
  }
}

// The first and last block (by their left or top edge) stay; those between are spread so that
// every gap between neighbours is the same, the remainder of the division going to the first
// gaps one unit each. The boxes come back in the order of `blocks`.
std::vector<engine::Box> spread(const std::vector<PlacedBlock>& blocks, bool across) {
  const auto low = [across](const engine::Box& box) { return across ? box.left : box.top; };
  const auto length = [across](const engine::Box& box) { return across ? box.Width() : box.Height(); };
  std::vector<std::size_t> order(blocks.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return low(blocks[a].box) < low(blocks[b].box);
  });
  const engine::Box& first = blocks[order.front()].box;
  const engine::Box& last = blocks[order.back()].box;
  const std::int64_t start = low(first);
  const std::int64_t end = low(last) + length(last);
  std::int64_t lengths = 0;
  for (const PlacedBlock& block : blocks) lengths += length(block.box);
  const std::int64_t gaps = static_cast<std::int64_t>(blocks.size()) - 1;
  const std::int64_t room = end - start - lengths;
  // Floor division, so that overlapping blocks (a negative room) spread as evenly.
  std::int64_t gap = room / gaps, rest = room % gaps;
  if (rest < 0) {
    gap -= 1;
    rest += gaps;
  }
  std::vector<engine::Box> boxes(blocks.size());
  std::int64_t at = start;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const engine::Box& box = blocks[order[i]].box;
    const std::int64_t shift = at - low(box);
    boxes[order[i]] = across ? moved(box, shift, 0) : moved(box, 0, shift);
    at += length(box) + gap + (static_cast<std::int64_t>(i) < rest ? 1 : 0);
  }
  return boxes;
}

}  // namespace

std::span<const AlignmentCommand> alignment_commands() { return kCommands; }

const AlignmentCommand& alignment_command(Alignment alignment) {
  for (const AlignmentCommand& command : kCommands)
    if (command.alignment == alignment) return command;
  return kCommands[0];
}

const AlignmentCommand* alignment_command_named(std::string_view id) {
  for (const AlignmentCommand& command : kCommands)
    if (command.id == id) return &command;
  return nullptr;
}

std::vector<PlacedBlock> aligned(const std::vector<PlacedBlock>& blocks, Alignment alignment,
                                 NodeId reference) {
  std::vector<PlacedBlock> changed;
  if (blocks.size() < alignment_command(alignment).fewest) return changed;
  std::vector<engine::Box> boxes;
  boxes.reserve(blocks.size());
  switch (alignment) {
    case Alignment::DistributeX:
    case Alignment::DistributeY:
      boxes = spread(blocks, alignment == Alignment::DistributeX);
      break;
    case Alignment::SameWidth:
    case Alignment::SameHeight: {
      const auto found = std::find_if(blocks.begin(), blocks.end(),
                                      [&](const PlacedBlock& block) { return block.id == reference; });
      const engine::Box& model = (found != blocks.end() ? *found : blocks.front()).box;
      for (const PlacedBlock& block : blocks) {
        // The left or top edge stays where it is.
        engine::Box box = block.box;
        if (alignment == Alignment::SameWidth) box.right = box.left + model.Width();
        else box.bottom = box.top + model.Height();
        boxes.push_back(box);
      }
      break;
    }
    default: {
      const engine::Box all = bounds(blocks);
      for (const PlacedBlock& block : blocks) boxes.push_back(lined_up(block.box, alignment, all));
    }
  }
  for (std::size_t i = 0; i < blocks.size(); ++i)
    if (boxes[i] != blocks[i].box) changed.push_back({blocks[i].id, boxes[i]});
  return changed;
}

}  // namespace flow
