#pragma once
// A fragment put into the drawing as one step: every block under a fresh name from its kind's
// counter, every connector under a fresh number (never a name already on the canvas), moved
// by an offset, each object with all it was, in the stacking order it had, in front of the
// drawing.

#include <cstdint>
#include <string>
#include <vector>

#include "clipboard/fragment.h"
#include "core/edits.h"

namespace flow {

struct PastedFragment {
  std::vector<NodeId> nodes;  // the new blocks, in the fragment's order
  std::vector<EdgeId> edges;  // the new connectors
  std::string refusal;        // why nothing was pasted ("" when it was)
};

// Pastes `fragment` moved by (dx, dy) as the step `label`. A fragment that would reach beyond
// the canvas's range is refused whole.
PastedFragment paste_fragment(Edits& edits, const Fragment& fragment, std::int64_t dx,
                              std::int64_t dy, const std::string& label);

}  // namespace flow
