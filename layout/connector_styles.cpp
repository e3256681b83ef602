#include "layout/connector_styles.h"

#include <algorithm>
#include <cstdint>

namespace flow::layout {
namespace {

// About two blocks a side: few boxes per cell, few cells per leg.
constexpr int kCellsPerBlock = 2;

std::int64_t cell_size_for(const std::vector<engine::Box>& boxes) {
  if (boxes.empty()) return 1;
  std::int64_t total = 0;
  for (const engine::Box& b : boxes) total += std::max(b.Width(), b.Height());
  return std::max<std::int64_t>(1, total / static_cast<std::int64_t>(boxes.size()) * kCellsPerBlock);
}

}  // namespace

Obstacles::Obstacles(std::vector<engine::Box> boxes) : boxes_(std::move(boxes)) {
  cell_ = cell_size_for(boxes_);
  if (boxes_.empty()) return;
  engine::Box reach = boxes_.front();
  for (const engine::Box& b : boxes_) reach.Unite(b);
  left_ = reach.left;
  top_ = reach.top;
  columns_ = reach.Width() / cell_ + 1;
  rows_ = reach.Height() / cell_ + 1;
  cells_.resize(static_cast<std::size_t>(columns_ * rows_));
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const engine::Box& b = boxes_[i];
    for (std::size_t cell : cells_of(b.left, b.top, b.right, b.bottom)) cells_[cell].push_back(i);
  }
  seen_.assign(boxes_.size(), 0);
}

std::vector<std::size_t> Obstacles::cells_of(std::int64_t left, std::int64_t top,
                                             std::int64_t right, std::int64_t bottom) const {
  const auto column = [&](std::int64_t x) {
    return std::clamp<std::int64_t>((x - left_) / cell_, 0, columns_ - 1);
  };
  const auto row = [&](std::int64_t y) {
    return std::clamp<std::int64_t>((y - top_) / cell_, 0, rows_ - 1);
  };
  std::vector<std::size_t> cells;
  if (right < left_ || bottom < top_) return cells;
  for (std::int64_t r = row(top); r <= row(bottom); ++r)
    for (std::int64_t c = column(left); c <= column(right); ++c)
      cells.push_back(static_cast<std::size_t>(r * columns_ + c));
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

bool crosses_inside(RoutePoint a, RoutePoint b, const engine::Box& box) {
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
  const double left = static_cast<double>(box.left), right = static_cast<double>(box.right);
  const double top = static_cast<double>(box.top), bottom = static_cast<double>(box.bottom);
  if (!clip(-dx, a.x - left) || !clip(dx, right - a.x) || !clip(-dy, a.y - top) ||
      !clip(dy, bottom - a.y))
    return false;
  const double t = (t0 + t1) / 2.0;
  const double mx = a.x + t * dx, my = a.y + t * dy;
  return mx > left && mx < right && my > top && my < bottom;
}

bool runs_along_edge(RoutePoint a, RoutePoint b, const engine::Box& box) {
  const auto overlaps = [](std::int64_t a1, std::int64_t a2, std::int64_t from, std::int64_t to) {
    return std::min(std::max(a1, a2), to) - std::max(std::min(a1, a2), from) > 0;
  };
  if (a.y == b.y && (a.y == box.top || a.y == box.bottom)) return overlaps(a.x, b.x, box.left, box.right);
  if (a.x == b.x && (a.x == box.left || a.x == box.right)) return overlaps(a.y, b.y, box.top, box.bottom);
  return false;
}

bool leg_meets_box(RoutePoint a, RoutePoint b, const engine::Box& box) {
  return crosses_inside(a, b, box) || runs_along_edge(a, b, box);
}

StyleChoice choose_style(const engine::Box& start, const engine::Box& end, int drawn_style,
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
