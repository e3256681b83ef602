#include "layout/grid_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace flow::layout {
namespace {

engine::Box moved(engine::Box box, std::int64_t dx, std::int64_t dy) {
  return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

// The fixed objects that the boxes, shifted along one axis by any amount, could come near:
// those whose reach across that axis meets the boxes' own. Only they can stand in the way.
std::vector<engine::Box> in_the_way(const std::vector<engine::Box>& boxes,
                                    const std::vector<engine::Box>& fixed, bool along_x,
                                    std::int64_t room) {
  engine::Box reach = boxes.front();
  for (const engine::Box& b : boxes) reach.Unite(b);
  std::vector<engine::Box> near;
  for (const engine::Box& f : fixed) {
    const engine::Box widened = f.Widened(room);
    const bool meets = along_x ? widened.top < reach.bottom && reach.top < widened.bottom
                               : widened.left < reach.right && reach.left < widened.right;
    if (meets) near.push_back(widened);
  }
  return near;
}

bool any_too_near(const std::vector<engine::Box>& boxes, std::int64_t dx, std::int64_t dy,
                  const std::vector<engine::Box>& near) {
  for (const engine::Box& n : near)
    for (const engine::Box& b : boxes)
      if (overlap(moved(b, dx, dy), n)) return true;
  return false;
}

// The shifts along one axis, from none upward, that could clear the fixed objects: each puts
// the boxes' near edge just past one fixed object's far side (`near` is widened by the room
// to keep).
std::vector<std::int64_t> candidate_shifts(const std::vector<engine::Box>& boxes,
                                           const std::vector<engine::Box>& near, bool along_x,
                                           int grid) {
  std::int64_t near_edge = std::numeric_limits<std::int64_t>::max();
  for (const engine::Box& b : boxes) near_edge = std::min(near_edge, along_x ? b.left : b.top);
  std::vector<std::int64_t> shifts{0};
  const std::int64_t step = std::max(grid, 1);
  for (const engine::Box& n : near) {
    const std::int64_t far_side = along_x ? n.right : n.bottom;
    shifts.push_back((std::max<std::int64_t>(0, far_side - near_edge) + step - 1) / step * step);
  }
  std::sort(shifts.begin(), shifts.end());
  shifts.erase(std::unique(shifts.begin(), shifts.end()), shifts.end());
  return shifts;
}

std::int64_t least_clear_shift(const std::vector<engine::Box>& boxes,
                               const std::vector<engine::Box>& fixed, bool along_x,
                               std::int64_t room, int grid) {
  const std::vector<engine::Box> near = in_the_way(boxes, fixed, along_x, room);
  for (std::int64_t shift : candidate_shifts(boxes, near, along_x, grid))
    if (!any_too_near(boxes, along_x ? shift : 0, along_x ? 0 : shift, near)) return shift;
  // Cannot happen: past the farthest fixed object nothing is near.
  return std::numeric_limits<std::int64_t>::max();
}

}  // namespace

std::int64_t snap_to_grid(std::int64_t value, int grid) {
  if (grid <= 0 || value % grid == 0) return value;
  return static_cast<std::int64_t>(std::trunc((value + grid * 0.5) / grid)) * grid;
}

engine::Box box_around(RoutePoint centre, std::int64_t width, std::int64_t height, int grid) {
  return engine::Box::OfSize(snap_to_grid(centre.x - width / 2, grid),
                             snap_to_grid(centre.y - height / 2, grid), width, height);
}

Corner corner_of(const std::vector<engine::Box>& boxes) {
  if (boxes.empty()) return {};
  Corner corner{boxes.front().left, boxes.front().top};
  for (const engine::Box& b : boxes) {
    corner.x = std::min(corner.x, b.left);
    corner.y = std::min(corner.y, b.top);
  }
  return corner;
}

bool overlap(const engine::Box& a, const engine::Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void place_clear_of(std::vector<engine::Box>& boxes, Corner corner,
                    const std::vector<engine::Box>& fixed, Direction direction, int grid,
                    bool across_kept) {
  if (boxes.empty()) return;
  const bool flow_down = direction == Direction::TopToBottom;
  const Corner now = corner_of(boxes);
  const std::int64_t dx = across_kept && flow_down ? 0 : snap_to_grid(corner.x, grid) - now.x;
  const std::int64_t dy = across_kept && !flow_down ? 0 : snap_to_grid(corner.y, grid) - now.y;
  for (engine::Box& b : boxes) b = moved(b, dx, dy);
  const std::int64_t room = std::max(grid, 0);
  const std::int64_t across = across_kept ? std::numeric_limits<std::int64_t>::max()
                                          : least_clear_shift(boxes, fixed, flow_down, room, grid);
  if (across == 0) return;
  const std::int64_t along = least_clear_shift(boxes, fixed, !flow_down, room, grid);
  const bool shift_across = across <= along;
  const std::int64_t shift = shift_across ? across : along;
  const bool along_x = flow_down == shift_across;
  for (engine::Box& b : boxes) b = moved(b, along_x ? shift : 0, along_x ? 0 : shift);
}

}  // namespace flow::layout
