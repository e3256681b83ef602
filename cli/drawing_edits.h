#pragma once
// The model's edits on a drawing a flowtool command changes, with the same follow-ups the
// designer plugs in: a moved block's caption is fitted to it, its connectors are redrawn, and
// new or restyled connectors are routed as the designer routes them. No window, no designer.

#include "connectors/connector_drawing.h"
#include "core/edits.h"
#include "core/flow_model.h"
#include "core/name_counters.h"
#include "engine/canvas.h"
#include "shapes/caption_follow_up.h"

namespace flow::cli {

class DrawingEdits {
 public:
  explicit DrawingEdits(engine::Canvas& canvas) : model_(canvas), edits_(model_, counters_) {
    // New names go on from the highest in use, as after the designer opens the drawing.
    counters_.recount(canvas);
    edits_.add_follow_up(captions_);
    edits_.add_follow_up(connectors_);
    edits_.set_router(connectors_);
  }
  DrawingEdits(const DrawingEdits&) = delete;
  DrawingEdits& operator=(const DrawingEdits&) = delete;

  Edits& edits() { return edits_; }

 private:
  FlowModel model_;
  NameCounters counters_;
  Edits edits_;
  CaptionFollowUp captions_{edits_};
  ConnectorDrawing connectors_{edits_};
};

}  // namespace flow::cli
