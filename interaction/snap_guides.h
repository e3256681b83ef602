#pragma once
// Snap guides: while blocks are dragged, an edge or the middle of what moves that comes within
// a few screen pixels of an edge or the middle of another block snaps to it, on each axis on
// its own, and a thin guide line shows where. This works it out in canvas units; the view
// paints the lines, which are never part of the drawing, its file or its pictures.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object_box.h"

namespace flow {

// A guide: a vertical line at x = `at` from y = `from` to `to`, or a horizontal one at y = `at`.
struct GuideLine {
  bool vertical = true;
  std::int64_t at = 0;
  std::int64_t from = 0, to = 0;
  bool operator==(const GuideLine&) const = default;
};

struct Snap {
  std::int64_t dx = 0, dy = 0;   // what to add to the pointer's offset
  std::vector<GuideLine> guides;  // at most one per axis
};

class SnapTargets {
 public:
  SnapTargets() = default;
  // The blocks that stay where they are: their left, middle and right, top, middle and bottom.
  explicit SnapTargets(const std::vector<engine::Box>& boxes);

  bool empty() const { return boxes_.empty(); }
  // Where `moving` (the box of what is dragged, at the pointer's offset) snaps within
  // `tolerance` units: the nearest line on each axis, none when none is that near.
  Snap snap(const engine::Box& moving, std::int64_t tolerance) const;

 private:
  struct Line {
    std::int64_t at;
    std::size_t box;
  };
  // The nearest line of `lines` to any of `candidates`; false when none is within `tolerance`.
  static bool nearest(const std::vector<Line>& lines, const std::int64_t (&candidates)[3],
                      std::int64_t tolerance, std::int64_t& offset, std::int64_t& at);
  // The guide at `at` over every target box on that line and the moved box.
  GuideLine guide(bool vertical, std::int64_t at, const engine::Box& moved) const;

  std::vector<engine::Box> boxes_;
  std::vector<Line> xs_, ys_;  // sorted by `at`
};

}  // namespace flow
