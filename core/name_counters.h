#pragma once
// The numbers in the names of new blocks and connectors: one counter per kind of block and
// one for connectors, each the highest number given out, so that a new block of a kind is
// "<prefix><counter + 1>" and a new connector "line_<counter + 1>".

#include <array>

#include "core/kinds.h"
#include "engine/canvas.h"

namespace flow {

class NameCounters {
 public:
  int& of(NodeKind kind) { return blocks_[static_cast<std::size_t>(kind)]; }
  int of(NodeKind kind) const { return blocks_[static_cast<std::size_t>(kind)]; }
  int& connectors() { return connectors_; }
  int connectors() const { return connectors_; }

  // After a drawing was opened: each counter becomes the highest number in use among the
  // names of its kind (an object of the kind's type with its prefix, a connector's segments),
  // so that the next name is never one already on the canvas, whatever gaps the numbers have.
  void recount(const engine::Canvas& canvas);

 private:
  std::array<int, kNodeKindCount> blocks_{};
  int connectors_ = 0;
};

}  // namespace flow
