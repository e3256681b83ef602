#pragma once
// Collected front-bringing for a redraw of many connectors.
//
// Drawing one connector brings its segments, then every text object, then its two joined
// objects to the front. Repeating the walk over all text objects for each of hundreds of
// connectors costs a whole-canvas pass per connector. The final stacking after a run of
// bring-to-front calls depends only on the last call for each object: objects brought end up
// above all others in the order of their last call, the rest keep their order below. So the
// calls are recorded and replayed once, each object at its last position only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "connectors/connector_drawing.h"

namespace flow {

struct FrontCall {
  bool all_texts = false;  // the walk over every text object of the canvas
  std::string name;        // otherwise the one object brought to the front
};

// What a run of calls amounts to: the names to bring to the front, in order, then (when a
// walk was among the calls) every text object in canvas order but the names of `after`, then
// `after`. A walk puts every text above what came before it, so only the last walk counts:
// before it, only the names that are no text keep their place (`is_text` tells); after it,
// each name counts at its last call. The views point into `calls`.
struct FrontOrder {
  std::vector<std::string_view> before;
  bool texts = false;
  std::vector<std::string_view> after;
};
FrontOrder net_front_order(const std::vector<FrontCall>& calls,
                           const std::function<bool(std::string_view)>& is_text);

struct ConnectorDrawing::FrontBatch {
  std::vector<FrontCall> calls;
  bool has_text_walk = false;
};

}  // namespace flow
