#include "layout/lane_fitting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/lanes.h"

namespace flow::layout {

void fit_lanes(Edits& edits, const DrawingGraph& drawing, const LayoutResult& result) {
  const std::vector<Lane> lanes = lanes_of(edits.canvas());
  if (lanes.empty() || result.bands.size() != lanes.size()) return;
  const std::int64_t margin = drawing.graph.grid;
  // How far along the flow each lane's blocks reach now.
  std::vector<std::int64_t> reach(lanes.size(), 0);
  for (std::size_t i = 0; i < drawing.graph.nodes.size() && i < result.boxes.size(); ++i) {
    const int group = drawing.graph.nodes[i].group;
    if (group >= 0 && static_cast<std::size_t>(group) < lanes.size())
      reach[static_cast<std::size_t>(group)] =
          std::max(reach[static_cast<std::size_t>(group)], result.boxes[i].right + margin);
  }
  std::int64_t shift = 0;  // how far the lanes from here down have moved
  for (std::size_t l = 0; l < lanes.size(); ++l) {
    const engine::Box& was = lanes[l].box;
    // A lane that touched the one above stays touching it.
    const bool touched = l > 0 && was.top == lanes[l - 1].box.bottom;
    const std::int64_t top = was.top + (touched ? shift : 0);
    const std::int64_t bottom = std::max(top + was.Height(), result.bands[l].to + margin);
    shift = bottom - was.bottom;
    const std::int64_t right = std::max(was.right, reach[l]);
    if (top == was.top && bottom == was.bottom && right == was.right) continue;
    const std::string name(lanes[l].name);
    edits.send(name + ".y=" + std::to_string(top) + " " + name + ".height=" +
               std::to_string(bottom - top) + " " + name + ".width=" + std::to_string(right - was.left));
  }
}

}  // namespace flow::layout
