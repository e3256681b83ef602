#pragma once
// The widest pen a drawing is painted and hit with (window units: 64 pixels at full size). A
// wider one, as a file written by hand may give, is shown this wide: a connector 100,000
// units wide would otherwise cover the whole canvas and take every click. The width the
// object holds, and a save writes, stays as it is.

#include <algorithm>

namespace engine {

inline constexpr int kWidestPen = 256;

constexpr int ShownPenWidth(int width) { return std::clamp(width, 0, kWidestPen); }

}  // namespace engine
