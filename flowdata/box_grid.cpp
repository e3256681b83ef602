#include "flowdata/box_grid.h"

#include <algorithm>

namespace flow {
namespace {

std::int64_t floor_div(std::int64_t value, std::int64_t divisor) {
  std::int64_t q = value / divisor;
  if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --q;
  return q;
}

bool is_empty(const Box& box) { return box.Width() <= 0 || box.Height() <= 0; }

}  // namespace

bool boxes_overlap(const Box& a, const Box& b) {
  if (is_empty(a) || is_empty(b)) return false;
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

BoxGrid::BoxGrid(const std::vector<Box>& typical) {
  std::vector<std::int64_t> sides;
  sides.reserve(typical.size());
  for (const Box& box : typical)
    if (!is_empty(box)) sides.push_back(std::max(box.Width(), box.Height()));
  if (sides.empty()) return;
  auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
  std::nth_element(sides.begin(), middle, sides.end());
  cell_ = std::max<std::int64_t>(1, std::min<std::int64_t>(*middle, std::int64_t{1} << 40) * 2);
}

BoxGrid::Cells BoxGrid::cells_of(const Box& box) const {
  return {floor_div(box.left, cell_), floor_div(box.right - 1, cell_), floor_div(box.top, cell_),
          floor_div(box.bottom - 1, cell_)};
}

std::uint64_t BoxGrid::key(std::int64_t column, std::int64_t row) {
  // Canvas coordinates are 32-bit, and so are their cells.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) |
         static_cast<std::uint32_t>(row);
}

std::size_t BoxGrid::add(const Box& box) {
  const std::size_t number = boxes_.size();
  boxes_.push_back(box);
  if (is_empty(box)) return number;
  const Cells c = cells_of(box);
  if ((c.last_column - c.first_column + 1) * (c.last_row - c.first_row + 1) > kMostCellsPerBox) {
    large_.push_back(number);
    return number;
  }
  for (std::int64_t column = c.first_column; column <= c.last_column; ++column)
    for (std::int64_t row = c.first_row; row <= c.last_row; ++row)
      grid_[key(column, row)].push_back(number);
  return number;
}

bool BoxGrid::overlaps_any(const Box& box) const {
  return overlaps_any_of(box, [](std::size_t) { return true; });
}

bool BoxGrid::overlaps_any_of(const Box& box, const std::function<bool(std::size_t)>& accept) const {
  if (is_empty(box)) return false;
  const auto found = [&](std::size_t i) { return boxes_overlap(box, boxes_[i]) && accept(i); };
  for (std::size_t i : large_)
    if (found(i)) return true;
  const Cells c = cells_of(box);
  const std::int64_t columns = c.last_column - c.first_column + 1;
  const std::int64_t rows = c.last_row - c.first_row + 1;
  if (columns * rows > kMostCellsPerBox) {
    for (std::size_t i = 0; i < boxes_.size(); ++i)
      if (found(i)) return true;
    return false;
  }
  for (std::int64_t column = c.first_column; column <= c.last_column; ++column) {
    for (std::int64_t row = c.first_row; row <= c.last_row; ++row) {
      auto it = grid_.find(key(column, row));
      if (it == grid_.end()) continue;
      for (std::size_t i : it->second)
        if (found(i)) return true;
    }
  }
  return false;
}

void BoxGrid::for_each_overlap(const std::function<bool(std::size_t, std::size_t)>& visit) const {
  std::vector<bool> is_large(boxes_.size(), false);
  for (std::size_t i : large_) is_large[i] = true;
  // Box by box, each with the later boxes it overlaps in number order: the same drawing
  // gives the same pairs in the same order, and a caller that has seen enough stops the
  // search (a pile of boxes on one spot has a pair for every two of them).
  std::vector<std::size_t> later;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const Box& box = boxes_[i];
    if (is_empty(box)) continue;
    later.clear();
    if (is_large[i]) {
      for (std::size_t j = i + 1; j < boxes_.size(); ++j)
        if (boxes_overlap(box, boxes_[j])) later.push_back(j);
    } else {
      for (std::size_t j : large_)
        if (j > i && boxes_overlap(box, boxes_[j])) later.push_back(j);
      // Two grid boxes meet in every cell both cover; the pair is taken in the first of
      // them (the larger of their first columns, the larger of their first rows).
      const Cells c = cells_of(box);
      for (std::int64_t column = c.first_column; column <= c.last_column; ++column) {
        for (std::int64_t row = c.first_row; row <= c.last_row; ++row) {
          auto it = grid_.find(key(column, row));
          if (it == grid_.end()) continue;
          for (std::size_t j : it->second) {
            if (j <= i || !boxes_overlap(box, boxes_[j])) continue;
            const Cells other = cells_of(boxes_[j]);
            if (std::max(c.first_column, other.first_column) == column &&
                std::max(c.first_row, other.first_row) == row)
              later.push_back(j);
          }
        }
      }
    }
    std::sort(later.begin(), later.end());
    for (std::size_t j : later)
      if (!visit(i, j)) return;
  }
}

}  // namespace flow
