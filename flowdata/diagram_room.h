#pragma once
// Room in a diagram for what the drawing does not show: the events and gateways an export
// adds and the labels of names, placed where they cover no block, no shape placed before and
// (labels) no line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "flowdata/box_grid.h"
#include "flowdata/flow_drawing.h"

namespace flow {

// Where the segment from a to b runs inside `box` (edges included), as the parameters
// (0 at a, 1 at b) where it enters and leaves; nullopt when it misses the box.
std::optional<std::pair<double, double>> clip_segment(const Point& a, const Point& b, const Box& box);

// The box a label of `text` needs, in canvas units: lines of the modelers' small label font,
// wrapped at their usual width.
Box label_size(std::string_view text);

class DiagramRoom {
 public:
  // A room whose look-ups suit boxes like `typical`.
  explicit DiagramRoom(const std::vector<Box>& typical);

  // A shape or label placed there.
  void take(const Box& box);
  // A line drawn there, which labels keep off.
  void take_route(const Route& route);

  // Whether `box` covers no box taken (and, `off_lines`, crosses no line taken).
  bool is_free(const Box& box, bool off_lines) const;
  // The first of `candidates` that is free, taken; the first of all when none is.
  Box take_first_free(const std::vector<Box>& candidates, bool off_lines);

 private:
  std::uint64_t cell_key(std::int64_t column, std::int64_t row) const;

  BoxGrid boxes_;
  // The lines by the grid cells they pass through (a long line across the drawing is in the
  // cells along it only, not in every cell of its bounding box).
  std::int64_t cell_ = 1;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> segment_cells_;
  std::vector<std::pair<Point, Point>> segment_ends_;
  static constexpr std::int64_t kMostCellsPerLine = 4096;
  std::vector<std::size_t> long_segments_;
};

}  // namespace flow
