#pragma once
// How far the drawn objects reach to the right and downward (window units), so that the
// background can be sized to lie under all of them.

#include "engine/canvas.h"

namespace flow {

struct DrawingReach {
  int right = 0;
  int bottom = 0;
};

// How much background lies beyond the drawing's reach (window units): room to scroll past the
// last block, so that a block at the far edge can be seen whole with its handles and be
// dragged further out.
inline constexpr int kRoomPastTheDrawing = 400;

// The right and bottom ends of every object but the background and the grid lines (0 for an
// empty drawing);
// lines by their end points, everything else by its box whichever way its size points.
DrawingReach drawing_reach(const engine::Canvas& canvas);

}  // namespace flow
