#pragma once
// A place for blocks that a BPMN file gives no place: columns from left to right, a block in
// the column after the farthest block that leads to it (flows back round a loop left out),
// top to bottom in each column in the order given. The same blocks and links always give the
// same boxes.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/object_box.h"

namespace flow {

struct BlockSize {
  long long width = 0, height = 0;
};

// Boxes for `blocks`, joined by `links` (positions in `blocks`, from → to), the first column
// at `left`, every column's top at `top`.
std::vector<engine::Box> boxes_in_columns(const std::vector<BlockSize>& blocks,
                                          const std::vector<std::pair<std::size_t, std::size_t>>& links,
                                          long long left, long long top);

}  // namespace flow
