#include "flowdata/diagram_room.h"

#include <algorithm>
#include <cmath>

namespace flow {
namespace {

// Canvas units per pixel, as the diagram is written.
constexpr std::int64_t kUnitsPerPixel = 4;
// A modeler's label: 11 pixel text, about 7 pixels a Latin letter and 12 an ideograph, lines
// 14 pixels apart, wrapped at 90 pixels.
constexpr std::int64_t kLatinWidth = 7, kWideWidth = 12, kLineHeight = 14, kWrapWidth = 90;

std::int64_t floor_div(std::int64_t value, std::int64_t divisor) {
  std::int64_t q = value / divisor;
  if (value % divisor != 0 && value < 0) --q;
  return q;
}

// The cell size of a grid for boxes like `typical`: twice their median side.
std::int64_t cell_for(const std::vector<Box>& typical) {
  std::vector<std::int64_t> sides;
  for (const Box& box : typical)
    if (box.Width() > 0 && box.Height() > 0) sides.push_back(std::max(box.Width(), box.Height()));
  if (sides.empty()) return 1024;
  auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
  std::nth_element(sides.begin(), middle, sides.end());
  return std::max<std::int64_t>(16, std::min<std::int64_t>(*middle, std::int64_t{1} << 30) * 2);
}

}  // namespace

std::optional<std::pair<double, double>> clip_segment(const Point& a, const Point& b, const Box& box) {
  const double dx = static_cast<double>(b.x - a.x), dy = static_cast<double>(b.y - a.y);
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(a.x - box.left), static_cast<double>(box.right - a.x),
                       static_cast<double>(a.y - box.top), static_cast<double>(box.bottom - a.y)};
  double enter = 0, leave = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) enter = std::max(enter, t);
    else leave = std::min(leave, t);
  }
  if (enter > leave) return std::nullopt;
  return std::make_pair(enter, leave);
}

Box label_size(std::string_view text) {
  std::int64_t lines = 0, widest = 0, line = 0;
  const auto end_line = [&] {
    lines += std::max<std::int64_t>(1, (line + kWrapWidth - 1) / kWrapWidth);
    widest = std::max(widest, std::min(line, kWrapWidth));
    line = 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      end_line();
    } else if (c < 0x80) {
      line += kLatinWidth;
    } else if ((c & 0xC0) == 0xC0) {
      line += kWideWidth;  // the first byte of a character beyond ASCII
    }
  }
  end_line();
  return {0, 0, std::max<std::int64_t>(widest, kLatinWidth) * kUnitsPerPixel,
          lines * kLineHeight * kUnitsPerPixel};
}

DiagramRoom::DiagramRoom(const std::vector<Box>& typical) : boxes_(typical), cell_(cell_for(typical)) {}

std::uint64_t DiagramRoom::cell_key(std::int64_t column, std::int64_t row) const {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) |
         static_cast<std::uint32_t>(row);
}

void DiagramRoom::take(const Box& box) { boxes_.add(box); }

void DiagramRoom::take_route(const Route& route) {
  for (std::size_t i = 1; i < route.size(); ++i) {
    const Point a = route[i - 1].x <= route[i].x ? route[i - 1] : route[i];
    const Point b = route[i - 1].x <= route[i].x ? route[i] : route[i - 1];
    const std::size_t number = segment_ends_.size();
    segment_ends_.emplace_back(a, b);
    // A line across far more of the canvas than any drawing uses is looked at by every query
    // instead of filling the grid.
    const std::int64_t span = (b.x - a.x + std::abs(b.y - a.y)) / cell_;
    if (span > kMostCellsPerLine) {
      long_segments_.push_back(number);
      continue;
    }
    // Column by column, the rows the line passes through there (a unit more on each side, for
    // the rounding).
    for (std::int64_t column = floor_div(a.x - 1, cell_); column <= floor_div(b.x + 1, cell_); ++column) {
      const std::int64_t left = std::max(a.x, column * cell_), right = std::min(b.x, (column + 1) * cell_);
      const auto y_at = [&](std::int64_t x) {
        if (b.x == a.x) return std::pair<double, double>(static_cast<double>(std::min(a.y, b.y)), static_cast<double>(std::max(a.y, b.y)));
        const double t = static_cast<double>(x - a.x) / static_cast<double>(b.x - a.x);
        const double y = static_cast<double>(a.y) + t * static_cast<double>(b.y - a.y);
        return std::pair<double, double>(y, y);
      };
      const auto [y1, y1b] = y_at(std::min(left, right));
      const auto [y2, y2b] = y_at(std::max(left, right));
      const double low = std::min({y1, y1b, y2, y2b}) - 1, high = std::max({y1, y1b, y2, y2b}) + 1;
      for (std::int64_t row = floor_div(static_cast<std::int64_t>(std::floor(low)), cell_);
           row <= floor_div(static_cast<std::int64_t>(std::ceil(high)), cell_); ++row)
        segment_cells_[cell_key(column, row)].push_back(number);
    }
  }
}

bool DiagramRoom::is_free(const Box& box, bool off_lines) const {
  if (boxes_.overlaps_any(box)) return false;
  if (!off_lines) return true;
  for (std::size_t i : long_segments_)
    if (clip_segment(segment_ends_[i].first, segment_ends_[i].second, box)) return false;
  for (std::int64_t column = floor_div(box.left, cell_); column <= floor_div(box.right, cell_); ++column) {
    for (std::int64_t row = floor_div(box.top, cell_); row <= floor_div(box.bottom, cell_); ++row) {
      const auto it = segment_cells_.find(cell_key(column, row));
      if (it == segment_cells_.end()) continue;
      for (std::size_t i : it->second)
        if (clip_segment(segment_ends_[i].first, segment_ends_[i].second, box)) return false;
    }
  }
  return true;
}

Box DiagramRoom::take_first_free(const std::vector<Box>& candidates, bool off_lines) {
  Box chosen = candidates.front();
  for (const Box& candidate : candidates) {
    if (!is_free(candidate, off_lines)) continue;
    chosen = candidate;
    break;
  }
  take(chosen);
  return chosen;
}

}  // namespace flow
