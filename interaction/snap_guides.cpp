#include "interaction/snap_guides.h"

#include <algorithm>
#include <cstdlib>

namespace flow {
namespace {

std::int64_t middle(std::int64_t low, std::int64_t high) { return low + (high - low) / 2; }

}  // namespace

SnapTargets::SnapTargets(const std::vector<engine::Box>& boxes) : boxes_(boxes) {
  xs_.reserve(boxes_.size() * 3);
  ys_.reserve(boxes_.size() * 3);
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const engine::Box& box = boxes_[i];
    for (std::int64_t x : {box.left, middle(box.left, box.right), box.right}) xs_.push_back({x, i});
    for (std::int64_t y : {box.top, middle(box.top, box.bottom), box.bottom}) ys_.push_back({y, i});
  }
  const auto by_place = [](const Line& a, const Line& b) { return a.at < b.at; };
  std::sort(xs_.begin(), xs_.end(), by_place);
  std::sort(ys_.begin(), ys_.end(), by_place);
}

bool SnapTargets::nearest(const std::vector<Line>& lines, const std::int64_t (&candidates)[3],
                          std::int64_t tolerance, std::int64_t& offset, std::int64_t& at) {
  bool found = false;
  for (std::int64_t candidate : candidates) {
    // The lines on either side of the candidate are the only ones that can be nearest.
    const auto after = std::lower_bound(lines.begin(), lines.end(), candidate,
                                        [](const Line& line, std::int64_t value) { return line.at < value; });
    for (auto line : {after, after == lines.begin() ? lines.end() : after - 1}) {
      if (line == lines.end()) continue;
      const std::int64_t distance = line->at - candidate;
      if (std::llabs(distance) > tolerance || (found && std::llabs(distance) >= std::llabs(offset))) continue;
      offset = distance;
      at = line->at;
      found = true;
    }
  }
  return found;
}

GuideLine SnapTargets::guide(bool vertical, std::int64_t at, const engine::Box& moved) const {
  GuideLine line{vertical, at, vertical ? moved.top : moved.left, vertical ? moved.bottom : moved.right};
  const std::vector<Line>& lines = vertical ? xs_ : ys_;
  const auto on_it = std::equal_range(lines.begin(), lines.end(), Line{at, 0},
                                      [](const Line& a, const Line& b) { return a.at < b.at; });
  for (auto it = on_it.first; it != on_it.second; ++it) {
    const engine::Box& box = boxes_[it->box];
    line.from = std::min(line.from, vertical ? box.top : box.left);
    line.to = std::max(line.to, vertical ? box.bottom : box.right);
  }
  return line;
}

Snap SnapTargets::snap(const engine::Box& moving, std::int64_t tolerance) const {
  Snap snap;
  if (boxes_.empty() || tolerance < 0) return snap;
  const std::int64_t xs[3] = {moving.left, middle(moving.left, moving.right), moving.right};
  const std::int64_t ys[3] = {moving.top, middle(moving.top, moving.bottom), moving.bottom};
  std::int64_t x_at = 0, y_at = 0;
  const bool on_x = nearest(xs_, xs, tolerance, snap.dx, x_at);
  const bool on_y = nearest(ys_, ys, tolerance, snap.dy, y_at);
  const engine::Box moved{moving.left + snap.dx, moving.top + snap.dy, moving.right + snap.dx,
                          moving.bottom + snap.dy};
  if (on_x) snap.guides.push_back(guide(true, x_at, moved));
  if (on_y) snap.guides.push_back(guide(false, y_at, moved));
  return snap;
}

}  // namespace flow
