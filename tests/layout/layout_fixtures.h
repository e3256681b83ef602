#pragma once
// Small graphs to lay out, and checks of what a layout promises, for the layout tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "connectors/route.h"
#include "engine/object_box.h"
#include "layout/connector_styles.h"
#include "layout/layout_graph.h"

namespace flow::layout::testing {

// A box by its corner and size, as a block is drawn.
inline engine::Box box(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  return engine::Box::OfSize(x, y, width, height);
}

// A graph built block by block as a user would draw it, scattered over the canvas (the
// layout must not depend on where blocks stood).
struct Drawing {
  LayoutGraph graph;
  std::size_t block(LayoutKind kind = LayoutKind::FlowBlock, int width = 500, int height = 300) {
    const int n = static_cast<int>(graph.nodes.size());
    graph.nodes.push_back({kind, box(1000 + (n * 737) % 3000, 700 + (n * 419) % 2500, width, height)});
    return graph.nodes.size() - 1;
  }
  std::size_t at(LayoutKind kind, engine::Box where) {
    graph.nodes.push_back({kind, where});
    return graph.nodes.size() - 1;
  }
  void join(std::size_t from, std::size_t to, int style = 0) { graph.edges.push_back({from, to, style}); }
  std::vector<std::size_t> chain(int length) {
    std::vector<std::size_t> blocks;
    for (int i = 0; i < length; ++i) {
      blocks.push_back(block());
      if (i > 0) join(blocks[i - 1], blocks[i]);
    }
    return blocks;
  }
};

inline Drawing chain_of_five() {
  Drawing d;
  d.chain(5);
  return d;
}

// One block forks into three that join again in one.
inline Drawing fork_and_join() {
  Drawing d;
  const auto start = d.block();
  const auto end = d.block(LayoutKind::FlowBlock, 500, 200);
  for (int i = 0; i < 3; ++i) {
    const auto branch = d.block(LayoutKind::FlowBlock, 400 + 100 * i, 200);
    d.join(start, branch);
    d.join(branch, end);
  }
  return d;
}

// A decision with three branches, each two blocks long; the branch targets are created in
// another order than their connectors are drawn.
inline Drawing decision_with_three_branches() {
  Drawing d;
  const auto before = d.block();
  const auto decision = d.block(LayoutKind::Decision, 400, 400);
  d.join(before, decision);
  const auto c = d.block(), a = d.block(), b = d.block();
  for (auto first : {a, b, c}) {
    d.join(decision, first);
    d.join(first, d.block());
  }
  return d;
}

// A decision whose middle branch is a second decision; all five branches meet in one block.
inline Drawing nested_decisions() {
  Drawing d;
  const auto first = d.block(LayoutKind::Decision, 400, 400);
  const auto end = d.block();
  const auto left = d.block(), second = d.block(LayoutKind::Decision, 400, 400), right = d.block();
  for (auto branch : {left, second, right}) d.join(first, branch);
  for (int i = 0; i < 3; ++i) {
    const auto branch = d.block(LayoutKind::FlowBlock, 300, 200);
    d.join(second, branch);
    d.join(branch, end);
  }
  d.join(left, end);
  d.join(right, end);
  return d;
}

// Four blocks in a row with the last leading back to the second, and an exit after it.
inline Drawing loop_with_an_exit() {
  Drawing d;
  const auto blocks = d.chain(4);
  d.join(blocks[3], blocks[1]);
  d.join(blocks[3], d.block());
  return d;
}

inline Drawing two_separate_processes() {
  Drawing d;
  d.chain(3);
  d.chain(4);
  return d;
}

// 200 blocks, each joined from one drawn before it, and 60 connectors more between any two
// (some leading back), from a fixed seed.
inline Drawing random_two_hundred() {
  Drawing d;
  std::mt19937 random(28);
  for (int i = 0; i < 200; ++i) {
    const int width = 300 + 100 * static_cast<int>(random() % 4);
    const int height = 200 + 100 * static_cast<int>(random() % 2);
    const auto block = d.block(LayoutKind::FlowBlock, width, height);
    if (i > 0 && random() % 10 != 0) d.join(random() % i, block, static_cast<int>(random() % 3));
  }
  for (int k = 0; k < 60; ++k) {
    const std::size_t from = random() % 200, to = random() % 200;
    if (from != to) d.join(from, to, static_cast<int>(random() % 3));
  }
  return d;
}

// A chain with a note joined to its second block, a note joined to nothing and a picture
// joined to nothing beside and below the flow.
inline Drawing with_notes() {
  Drawing d;
  const auto blocks = d.chain(3);
  const auto note = d.at(LayoutKind::TextBlock, box(0, 1200, 300, 100));
  d.join(note, blocks[1]);
  d.at(LayoutKind::TextBlock, box(200, 0, 300, 100));
  d.at(LayoutKind::Picture, box(3000, 2400, 500, 200));
  return d;
}

// How many boxes of `boxes` the legs of the route of `style` between two boxes cross or run
// along, looked at one by one.
inline int crossings(int style, const engine::Box& start, const engine::Box& end,
                     const std::vector<engine::Box>& boxes) {
  const ConnectorRoute route = connector_route(style, start, end);
  int crossed = 0;
  for (const engine::Box& block : boxes) {
    for (std::size_t i = 0; i + 1 < route.points.size(); ++i) {
      if (leg_meets_box(route.points[i], route.points[i + 1], block)) {
        ++crossed;
        break;
      }
    }
  }
  return crossed;
}

// The top-left corner of all the boxes, as a box of no size.
inline engine::Box boxes_corner(const std::vector<engine::Box>& boxes) {
  engine::Box corner = boxes.front();
  for (const engine::Box& b : boxes) corner.Unite(b);
  return {corner.left, corner.top, corner.left, corner.top};
}

inline std::string describe(const engine::Box& b) {
  return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ", " +
         std::to_string(b.Width()) + " x " + std::to_string(b.Height()) + ")";
}

}  // namespace flow::layout::testing
