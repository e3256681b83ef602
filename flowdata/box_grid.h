#pragma once
// Boxes sorted into a uniform grid of cells, so that the boxes overlapping one box, or all
// overlapping pairs, are found without comparing every box with every other.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "flowdata/flow_drawing.h"

namespace flow {

// Whether the insides of two boxes share any point (boxes that only touch do not; a box of
// no width or height overlaps nothing).
bool boxes_overlap(const Box& a, const Box& b);

class BoxGrid {
 public:
  // A grid whose cells suit boxes like `typical` (the cell is twice the median side).
  explicit BoxGrid(const std::vector<Box>& typical);

  // Adds a box; answers its number (0, 1, ... in the order added).
  std::size_t add(const Box& box);
  // Whether `box` overlaps any box added.
  bool overlaps_any(const Box& box) const;
  // Whether `box` overlaps a box added for which `accept` (called with its number) answers
  // true.
  bool overlaps_any_of(const Box& box, const std::function<bool(std::size_t)>& accept) const;
  // Calls `visit(i, j)` with i < j once for every overlapping pair of boxes added, until
  // `visit` answers false.
  void for_each_overlap(const std::function<bool(std::size_t, std::size_t)>& visit) const;

 private:
  struct Cells {
    std::int64_t first_column, last_column, first_row, last_row;
  };
  Cells cells_of(const Box& box) const;
  // Boxes that would cover more cells than this go to a list of their own, compared with
  // every box: a huge box must not fill the grid.
  static constexpr std::int64_t kMostCellsPerBox = 64;
  static std::uint64_t key(std::int64_t column, std::int64_t row);

  std::int64_t cell_ = 1;
  std::vector<Box> boxes_;
  std::vector<std::size_t> large_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> grid_;
};

}  // namespace flow
