#pragma once
// How far from the origin the drawing is shown, hit and reckoned with. The engine takes any
// 32-bit number for a position or a size; the view, the painter and the designer's geometry
// work with values brought into this range, so that their sums and differences cannot
// overflow. Drawings really use values far inside it.

namespace flow {

// Window units: 134 million pixels. The scroll bars end here, and the sum or difference of
// two such values still fits in an int.
inline constexpr int kUnitLimit = 1 << 29;

}  // namespace flow
