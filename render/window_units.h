#pragma once
// The window unit: what the designer and the engine measure in.

namespace flow::ui {

// Window units per logical pixel, on both axes.
constexpr int kUnitsPerPixel = 4;

}  // namespace flow::ui
