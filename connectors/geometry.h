#pragma once
// Routing arithmetic of connectors: anchors on the joined boxes, bend points and the arrow
// head. Pure functions on canvas units (x to the right, y downward); no canvas access.

namespace flow {

// Length of the arrow stub: the arrow base point lies this far from the end anchor, straight
// back along the direction of arrival.
inline constexpr int kArrowStubLength = 20;

// Straight route between the start box (sx1, sy1, sw, sh) and the end box (ex1, ey1, ew, eh).
// Fills the start anchor (sx2, sy2), the end anchor (ex2, ey2) and the arrow base (lx, ly).
// Also gives the start anchor of the bent routes. Returns 0.
int wf_getxy(int sx1, int sy1, int ex1, int ey1, int sw, int sh, int ew, int eh, int& sx2,
             int& sy2, int& ex2, int& ey2, int& lx, int& ly);

// Route bent once (horizontal from the start anchor (sx, sy), then vertical into the end box
// (ex, ey, ew, eh)). Fills the bend point and replaces the end anchor and arrow base. Returns 0.
int wf_getbendxy(int sx, int sy, int ex, int ey, int ew, int eh, int& bend_x, int& bend_y,
                 int& end_x, int& end_y, int& lx, int& ly);

// Arrow head at the tip (mx2, my2) pointing away from the base (mx1, my1): outer points of
// the first (x1, y1) and second (x2, y2) barb.
void wf_getarrow(int mx1, int my1, int mx2, int my2, int& x1, int& y1, int& x2, int& y2);

// Route bent on both sides (horizontal, vertical, horizontal) between the anchors that
// wf_getxy gave. The first bend is (bend_x, bend_y), the second (bend_x, bend_mid); the arrow
// base (lx, ly) is replaced. The end anchor stays as it is.
void two_side_bend(int start_x, int start_y, int end_x, int end_y, int& bend_x, int& bend_y,
                      int& bend_mid, int& lx, int& ly);

}  // namespace flow
