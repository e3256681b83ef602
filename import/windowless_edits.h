#pragma once
// The edits of a drawing without a window (flowtool, a benchmark): the same model, edits,
// connector router and caption follow-up the designer plugs in, over a canvas of its own, so
// that what they make is what the designer makes.

#include "connectors/connector_drawing.h"
#include "core/edits.h"
#include "core/flow_model.h"
#include "core/name_counters.h"
#include "engine/canvas.h"
#include "shapes/caption_follow_up.h"

namespace flow {

class WindowlessEdits {
 public:
  // The names are counted from what the canvas holds already.
  explicit WindowlessEdits(engine::Canvas& canvas) : model_(canvas), edits_(model_, counters_) {
    counters_.recount(canvas);
    edits_.add_follow_up(captions_);
    edits_.add_follow_up(connectors_);
    edits_.set_router(connectors_);
  }
  WindowlessEdits(const WindowlessEdits&) = delete;
  WindowlessEdits& operator=(const WindowlessEdits&) = delete;

  Edits& edits() { return edits_; }

 private:
  FlowModel model_;
  NameCounters counters_;
  Edits edits_;
  ConnectorDrawing connectors_{edits_};
  CaptionFollowUp captions_{edits_};
};

}  // namespace flow
