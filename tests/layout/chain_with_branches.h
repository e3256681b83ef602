#pragma once
// A process as long drawings are drawn: a chain of blocks in which every tenth block forks
// into three branches of two blocks that join again in the next block of the chain, and one
// connector in fifty leads twelve blocks back, closing a loop. The blocks stand scattered in
// rows of forty, as if placed in a hurry. The layout benchmarks and the test of a layout given
// up in the window build it alike, as a layout graph or as a drawing on a canvas.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/object_box.h"
#include "layout/layout_graph.h"
#include "tests/flowdata/drawing_builder.h"

namespace flow::testing {

struct Process {
  struct Block {
    engine::Box box;
    bool decision = false;  // it forks into branches
  };
  struct Link {
    std::size_t from = 0, to = 0;
  };
  std::vector<Block> blocks;
  std::vector<Link> links;  // in the order drawn
};

// About `blocks` blocks (a fork's branches are added whole).
inline Process chain_with_branches(int blocks) {
  Process process;
  const auto add = [&](int width, int height) {
    const int n = static_cast<int>(process.blocks.size());
    process.blocks.push_back({engine::Box::OfSize((n % 40) * 700, (n / 40) * 500, width, height)});
    return process.blocks.size() - 1;
  };
  const auto join = [&](std::size_t from, std::size_t to) { process.links.push_back({from, to}); };
  std::size_t last = add(500, 300);
  int step = 0;
  while (static_cast<int>(process.blocks.size()) < blocks) {
    ++step;
    const std::size_t next = add(500, step % 3 ? 200 : 300);
    if (step % 10 == 0) {
      process.blocks[last].decision = true;
      for (int b = 0; b < 3; ++b) {
        const std::size_t first = add(400, 200), second = add(400, 200);
        join(last, first);
        join(first, second);
        join(second, next);
      }
    } else {
      join(last, next);
    }
    if (step % 50 == 25) join(next, next - 12);
    last = next;
  }
  return process;
}

inline layout::LayoutGraph layout_graph_of(const Process& process, layout::Direction direction) {
  layout::LayoutGraph graph;
  graph.direction = direction;
  for (const Process::Block& block : process.blocks)
    graph.nodes.push_back({block.decision ? layout::LayoutKind::Decision : layout::LayoutKind::FlowBlock,
                           block.box});
  for (const Process::Link& link : process.links) graph.edges.push_back({link.from, link.to, 0});
  return graph;
}

// The blocks as rectangles r_1, r_2, ... with their captions, and the connectors between
// them numbered in the order drawn.
inline void draw_process(DrawingBuilder& draw, const Process& process) {
  const auto name = [](std::size_t i) { return "r_" + std::to_string(i + 1); };
  for (std::size_t i = 0; i < process.blocks.size(); ++i) {
    const engine::Box& box = process.blocks[i].box;
    draw.shape_at(name(i), static_cast<int>(box.left), static_cast<int>(box.top),
                  static_cast<int>(box.Width()), static_cast<int>(box.Height()), "任务");
  }
  for (std::size_t k = 0; k < process.links.size(); ++k)
    draw.connector(static_cast<int>(k + 1), name(process.links[k].from), name(process.links[k].to));
}

}  // namespace flow::testing
