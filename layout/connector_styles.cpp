#include "layout/connector_styles.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace flow::layout {
namespace {

// About two blocks a side: few boxes per cell, few cells per leg.
constexpr int kCellsPerBlock = 2;

int cell_size_for(const std::vector<BlockBox>& boxes) {
  if (boxes.empty()) return 1;
  std::int64_t total = 0;
  for (const BlockBox& b : boxes) total += std::max(b.width, b.height);
  return std::max<std::int64_t>(1, total / static_cast<std::int64_t>(boxes.size()) * kCellsPerBlock);
}

}  // namespace

Obstacles::Obstacles(std::vector<BlockBox> boxes) : boxes_(std::move(boxes)) {
  cell_ = cell_size_for(boxes_);
  if (boxes_.empty()) return;
  int right = INT_MIN, bottom = INT_MIN;
  left_ = INT_MAX;
  top_ = INT_MAX;
  for (const BlockBox& b : boxes_) {
    left_ = std::min(left_, b.x);
    top_ = std::min(top_, b.y);
    right = std::max(right, b.x + b.width);
    bottom = std::max(bottom, b.y + b.height);
  }
  columns_ = (right - left_) / cell_ + 1;
  rows_ = (bottom - top_) / cell_ + 1;
  cells_.resize(static_cast<std::size_t>(columns_) * rows_);
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const BlockBox& b = boxes_[i];
    for (std::size_t cell : cells_of(b.x, b.y, b.x + b.width, b.y + b.height))
      cells_[cell].push_back(i);
  }
  seen_.assign(boxes_.size(), 0);
}

std::vector<std::size_t> Obstacles::cells_of(int left, int top, int right, int bottom) const {
  const auto column = [&](int x) { return std::clamp((x - left_) / cell_, 0, columns_ - 1); };
  const auto row = [&](int y) { return std::clamp((y - top_) / cell_, 0, rows_ - 1); };
  std::vector<std::size_t> cells;
  if (right < left_ || bottom < top_) return cells;
  for (int r = row(top); r <= row(bottom); ++r)
    for (int c = column(left); c <= column(right); ++c)
      cells.push_back(static_cast<std::size_t>(r) * columns_ + c);
  return cells;
}

int Obstacles::crossed_by(const ConnectorRoute& route) const {
  if (boxes_.empty()) return 0;
  ++round_;
  int crossed = 0;
  const std::vector<RoutePoint>& p = route.points;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const RoutePoint a = p[i], b = p[i + 1];
    for (std::size_t cell : cells_of(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                     std::max(a.y, b.y))) {
      for (std::size_t box : cells_[cell]) {
        if (seen_[box] == round_) continue;
        if (leg_meets_box(a, b, boxes_[box])) {
          seen_[box] = round_;
          ++crossed;
        }
      }
    }
  }
  return crossed;
}

bool crosses_inside(RoutePoint a, RoutePoint b, const BlockBox& box) {
  // Clip the segment to the closed box (Liang-Barsky); what is left is a chord of the box,
  // and a chord reaches the inside exactly when its middle lies strictly inside.
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0.0, t1 = 1.0;
  const auto clip = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!clip(-dx, a.x - box.x) || !clip(dx, box.x + box.width - a.x) ||
      !clip(-dy, a.y - box.y) || !clip(dy, box.y + box.height - a.y))
    return false;
  const double t = (t0 + t1) / 2.0;
  const double mx = a.x + t * dx, my = a.y + t * dy;
  return mx > box.x && mx < box.x + box.width && my > box.y && my < box.y + box.height;
}

bool runs_along_edge(RoutePoint a, RoutePoint b, const BlockBox& box) {
  const auto overlaps = [](int a1, int a2, int from, int to) {
    return std::min(std::max(a1, a2), to) - std::max(std::min(a1, a2), from) > 0;
  };
  if (a.y == b.y && (a.y == box.y || a.y == box.y + box.height))
    return overlaps(a.x, b.x, box.x, box.x + box.width);
  if (a.x == b.x && (a.x == box.x || a.x == box.x + box.width))
    return overlaps(a.y, b.y, box.y, box.y + box.height);
  return false;
}

bool leg_meets_box(RoutePoint a, RoutePoint b, const BlockBox& box) {
  return crosses_inside(a, b, box) || runs_along_edge(a, b, box);
}

StyleChoice choose_style(const BlockBox& start, const BlockBox& end, int drawn_style,
                         const Obstacles& obstacles) {
  int crossed[3];
  for (int style = 0; style < 3; ++style)
    crossed[style] = obstacles.crossed_by(connector_route(style, start, end));
  int best = drawn_style >= 0 && drawn_style < 3 ? drawn_style : 0;
  for (int style = 0; style < 3; ++style)
    if (crossed[style] < crossed[best]) best = style;
  return {best, crossed[best] == 0};
}

}  // namespace flow::layout
