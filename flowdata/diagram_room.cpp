#include "flowdata/diagram_room.h"

#include <algorithm>

namespace flow {
namespace {

// Canvas units per pixel, as the diagram is written.
constexpr std::int64_t kUnitsPerPixel = 4;
// A modeler's label: 11 pixel text, about 7 pixels a Latin letter and 12 an ideograph, lines
// 14 pixels apart, wrapped at 90 pixels.
constexpr std::int64_t kLatinWidth = 7, kWideWidth = 12, kLineHeight = 14, kWrapWidth = 90;

// Segment boxes grow by a unit on each side: a level or upright line has no area of its own.
Box segment_box(const Point& a, const Point& b) {
  const std::int64_t x = std::min(a.x, b.x) - 1, y = std::min(a.y, b.y) - 1;
  return {x, y, std::max(a.x, b.x) + 1 - x, std::max(a.y, b.y) + 1 - y};
}

}  // namespace

std::optional<std::pair<double, double>> clip_segment(const Point& a, const Point& b, const Box& box) {
  const double dx = static_cast<double>(b.x - a.x), dy = static_cast<double>(b.y - a.y);
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(a.x - box.x), static_cast<double>(box.right() - a.x),
                       static_cast<double>(a.y - box.y), static_cast<double>(box.bottom() - a.y)};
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

DiagramRoom::DiagramRoom(const std::vector<Box>& typical) : boxes_(typical), segments_(typical) {}

void DiagramRoom::take(const Box& box) { boxes_.add(box); }

void DiagramRoom::take_route(const Route& route) {
  for (std::size_t i = 1; i < route.size(); ++i) {
    segments_.add(segment_box(route[i - 1], route[i]));
    segment_ends_.emplace_back(route[i - 1], route[i]);
  }
}

bool DiagramRoom::is_free(const Box& box, bool off_lines) const {
  if (boxes_.overlaps_any(box)) return false;
  if (!off_lines) return true;
  return !segments_.overlaps_any_of(box, [&](std::size_t i) {
    return clip_segment(segment_ends_[i].first, segment_ends_[i].second, box).has_value();
  });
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
