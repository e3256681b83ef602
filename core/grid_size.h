#pragma once
// The grid new blocks snap to, in canvas units, as the designer starts (a drawing file does
// not hold it); flowtool's layout snaps to it too.

namespace flow {

inline constexpr int kInitialGridSize = 100;

}  // namespace flow
