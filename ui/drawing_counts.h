#pragma once
// How many blocks, text blocks and connectors the drawing holds, kept up to date from the
// engine's change notifications (a whole count only when the drawing is replaced), so the
// status bar can show them after every edit of a large drawing at no cost per edit.

#include <functional>

#include "engine/canvas.h"

namespace flow::ui {

struct DrawingTally {
  long blocks = 0;      // shape blocks: ellipses, round rectangles, rectangles, pictures
  long texts = 0;       // free text blocks
  long connectors = 0;  // each connector once, however many segments it has
  bool operator==(const DrawingTally&) const = default;
};

// The tally of every object of `canvas`, counted now.
DrawingTally countDrawing(const engine::Canvas& canvas);

class DrawingCounts {
 public:
  // Counts `canvas` and follows its changes; `changed` runs after each change of the tally.
  DrawingCounts(engine::Canvas& canvas, std::function<void()> changed);
  ~DrawingCounts();
  DrawingCounts(const DrawingCounts&) = delete;
  DrawingCounts& operator=(const DrawingCounts&) = delete;

  const DrawingTally& tally() const { return tally_; }

 private:
  void note(const engine::Change& change);

  engine::Canvas& canvas_;
  std::function<void()> changed_;
  DrawingTally tally_;
  int subscription_ = -1;
};

}  // namespace flow::ui
