#pragma once
// Handles of the drawing's blocks, connectors and lanes. A node stands for one block (a shape
// with its caption, or a free text block) and keeps its id for as long as the model lives,
// through moves, undo and redo, and while the block is away (deleted, then brought back by
// undo). An edge is a connector, known by its number; a lane, by the number of its name.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace flow {

struct NodeId {
  std::uint32_t value = 0;  // 0: no node
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const NodeId&) const = default;
};

struct EdgeId {
  int value = 0;  // the connector number n of "line_<n>"; 0: no edge
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const EdgeId&) const = default;
};

struct LaneId {
  int value = 0;  // the number n of "lane_<n>"; 0: no lane
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const LaneId&) const = default;
};

}  // namespace flow

template <>
struct std::hash<flow::NodeId> {
  std::size_t operator()(flow::NodeId id) const noexcept { return id.value; }
};
template <>
struct std::hash<flow::EdgeId> {
  std::size_t operator()(flow::EdgeId id) const noexcept { return static_cast<std::size_t>(id.value); }
};
template <>
struct std::hash<flow::LaneId> {
  std::size_t operator()(flow::LaneId id) const noexcept { return static_cast<std::size_t>(id.value); }
};
