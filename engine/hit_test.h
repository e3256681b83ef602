#pragma once
// Whether a point in canvas units lies on an object.

#include "engine/object.h"

namespace engine {

// How far from a line's segment a point still counts as on the line (canvas units), unless
// the caller gives its own distance (a view at another scale keeps it a few screen pixels).
inline constexpr int kLineTolerance = 8;

bool HitsObject(const Object& object, int x, int y, int lineTolerance = kLineTolerance);

}  // namespace engine
