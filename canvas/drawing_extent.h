#pragma once
// How far the drawn objects reach to the right and downward (window units), so that the
// background can be sized to lie under all of them.

#include "engine/canvas.h"

namespace flow {

struct DrawingReach {
  int right = 0;
  int bottom = 0;
};

// The right and bottom ends of every object but the background (0 for an empty drawing);
// lines by their end points, everything else by its box whichever way its size points.
DrawingReach drawing_reach(const engine::Canvas& canvas);

}  // namespace flow
