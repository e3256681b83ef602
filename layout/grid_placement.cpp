#include "layout/grid_placement.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace flow::layout {
namespace {

BlockBox moved(BlockBox box, int dx, int dy) {
  box.x += dx;
  box.y += dy;
  return box;
}

BlockBox widened(const BlockBox& box, int by) {
  return {box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by};
}

bool any_too_near(const std::vector<BlockBox>& boxes, int dx, int dy,
                  const std::vector<BlockBox>& fixed, int room) {
  for (const BlockBox& f : fixed) {
    const BlockBox near = widened(f, room);
    for (const BlockBox& b : boxes)
      if (overlap(moved(b, dx, dy), near)) return true;
  }
  return false;
}

// The shifts along one axis, from none upward, that could clear the fixed objects: each puts
// the boxes' near edge just past one fixed object's far side.
std::vector<int> candidate_shifts(const std::vector<BlockBox>& boxes,
                                  const std::vector<BlockBox>& fixed, bool along_x, int room,
                                  int grid) {
  int near_edge = INT_MAX;
  for (const BlockBox& b : boxes) near_edge = std::min(near_edge, along_x ? b.x : b.y);
  std::vector<int> shifts{0};
  for (const BlockBox& f : fixed) {
    const int far_side = (along_x ? f.x + f.width : f.y + f.height) + room;
    const int step = std::max(grid, 1);
    const int shift = (std::max(0, far_side - near_edge) + step - 1) / step * step;
    shifts.push_back(shift);
  }
  std::sort(shifts.begin(), shifts.end());
  shifts.erase(std::unique(shifts.begin(), shifts.end()), shifts.end());
  return shifts;
}

int least_clear_shift(const std::vector<BlockBox>& boxes, const std::vector<BlockBox>& fixed,
                      bool along_x, int room, int grid) {
  for (int shift : candidate_shifts(boxes, fixed, along_x, room, grid)) {
    if (!any_too_near(boxes, along_x ? shift : 0, along_x ? 0 : shift, fixed, room)) return shift;
  }
  return INT_MAX;  // cannot happen: past the farthest fixed object nothing is near
}

}  // namespace

int snap_to_grid(int value, int grid) {
  if (grid <= 0 || value % grid == 0) return value;
  return static_cast<int>(std::trunc((value + grid * 0.5) / grid)) * grid;
}

BlockBox box_around(RoutePoint centre, int width, int height, int grid) {
  return {snap_to_grid(centre.x - width / 2, grid), snap_to_grid(centre.y - height / 2, grid),
          width, height};
}

RoutePoint corner_of(const std::vector<BlockBox>& boxes) {
  if (boxes.empty()) return {0, 0};
  RoutePoint corner{INT_MAX, INT_MAX};
  for (const BlockBox& b : boxes) {
    corner.x = std::min(corner.x, b.x);
    corner.y = std::min(corner.y, b.y);
  }
  return corner;
}

bool overlap(const BlockBox& a, const BlockBox& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

void place_clear_of(std::vector<BlockBox>& boxes, RoutePoint corner,
                    const std::vector<BlockBox>& fixed, Direction direction, int grid) {
  if (boxes.empty()) return;
  const RoutePoint now = corner_of(boxes);
  const int dx = snap_to_grid(corner.x, grid) - now.x;
  const int dy = snap_to_grid(corner.y, grid) - now.y;
  for (BlockBox& b : boxes) b = moved(b, dx, dy);
  const int room = std::max(grid, 0);
  if (fixed.empty() || !any_too_near(boxes, 0, 0, fixed, room)) return;

  const int across = least_clear_shift(boxes, fixed, direction == Direction::TopToBottom, room, grid);
  const int along = least_clear_shift(boxes, fixed, direction != Direction::TopToBottom, room, grid);
  const bool shift_across = across <= along;
  const int shift = shift_across ? across : along;
  const bool along_x = (direction == Direction::TopToBottom) == shift_across;
  for (BlockBox& b : boxes) b = moved(b, along_x ? shift : 0, along_x ? 0 : shift);
}

}  // namespace flow::layout
