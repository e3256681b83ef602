#pragma once
// Items filed by the box they cover, so that the items at a point or in an area are found by
// looking at the few cells there instead of at every item.
//
// A hierarchy of square grids: level 0 has cells of 512 units, each level above cells eight
// times wider. An item lives on the lowest level where its box spans at most two cells in
// each direction, listed in those one to four cells. A query looks at the cells its area
// meets on every level that holds items; an item listed in several cells is reported from
// one of them only, the cell where its box and the area first meet.
//
// Items carry `spatial` (a SpatialSlot), kept by the index: the box, the cells and the item's
// place in each cell's list, so that removing an item touches its own cells only.

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/object_box.h"

namespace engine {

struct SpatialSlot {
  Box box;
  std::int32_t cellX = 0, cellY = 0;  // the top-left cell at the level
  std::int8_t level = -1;             // -1: not filed
  std::uint8_t spanX = 0, spanY = 0;  // 1 when the box reaches into the next cell
  std::array<std::uint32_t, 4> place{};  // position in each cell's list (x + 2 y)
};

template <typename Item>
class SpatialIndex {
 public:
  static constexpr int kLevels = 11;
  static constexpr int kFirstShift = 9;  // level 0 cells are 2^9 units wide
  static constexpr int kShiftPerLevel = 3;

  bool Holds(const Item* item) const { return item->spatial.level >= 0; }
  std::size_t size() const { return size_; }

  void Add(Item* item, const Box& box) {
    SpatialSlot& slot = item->spatial;
    slot.box = box;
    const int level = LevelFor(box);
    const int shift = ShiftOf(level);
    slot.level = static_cast<std::int8_t>(level);
    slot.cellX = static_cast<std::int32_t>(box.left >> shift);
    slot.cellY = static_cast<std::int32_t>(box.top >> shift);
    slot.spanX = static_cast<std::uint8_t>((box.right >> shift) - slot.cellX);
    slot.spanY = static_cast<std::uint8_t>((box.bottom >> shift) - slot.cellY);
    Level& filed = levels_[level];
    for (int dy = 0; dy <= slot.spanY; ++dy)
      for (int dx = 0; dx <= slot.spanX; ++dx) {
        std::vector<Item*>& cell = filed.cells[Key(slot.cellX + dx, slot.cellY + dy)];
        slot.place[dx + 2 * dy] = static_cast<std::uint32_t>(cell.size());
        cell.push_back(item);
      }
    filed.Occupy(slot.cellX, slot.cellY, slot.cellX + slot.spanX, slot.cellY + slot.spanY);
    ++filed.items;
    ++size_;
  }

  void Remove(Item* item) {
    SpatialSlot& slot = item->spatial;
    if (slot.level < 0) return;
    Level& filed = levels_[slot.level];
    for (int dy = 0; dy <= slot.spanY; ++dy)
      for (int dx = 0; dx <= slot.spanX; ++dx) {
        const std::int32_t x = slot.cellX + dx, y = slot.cellY + dy;
        auto found = filed.cells.find(Key(x, y));
        std::vector<Item*>& cell = found->second;
        const std::uint32_t at = slot.place[dx + 2 * dy];
        // The last item of the list takes the removed item's place.
        Item* last = cell.back();
        cell[at] = last;
        if (last != item) last->spatial.place[PlaceIndex(last->spatial, x, y)] = at;
        cell.pop_back();
        if (cell.empty()) filed.cells.erase(found);
      }
    --filed.items;
    --size_;
    slot.level = -1;
  }

  // Files the item under a new box; an item that stays in the same cells is not moved.
  void Move(Item* item, const Box& box) {
    SpatialSlot& slot = item->spatial;
    if (slot.level >= 0 && SameCells(slot, box)) {
      slot.box = box;
      return;
    }
    Remove(item);
    Add(item, box);
  }

  void Clear() {
    for (Level& level : levels_) level = Level{};
    size_ = 0;
  }

  // About how many items a query of `area` finds, reckoning that the items of each level
  // spread evenly over its filled cells.
  std::size_t EstimateMeeting(const Box& area) const {
    double items = 0;
    for (int level = 0; level < kLevels; ++level) {
      const Level& filed = levels_[level];
      if (filed.items == 0) continue;
      CellRange range;
      if (!filed.Clip(area, ShiftOf(level), range)) continue;
      const double share =
          std::min(1.0, static_cast<double>(range.Count()) / static_cast<double>(filed.cells.size()));
      items += share * static_cast<double>(filed.items);
    }
    return static_cast<std::size_t>(items);
  }

  // Visits every item whose box meets `area`, each once, in no particular order.
  template <typename Visit>  // Visit(Item*)
  void ForEachMeeting(const Box& area, Visit visit) const {
    for (int level = 0; level < kLevels; ++level) {
      const Level& filed = levels_[level];
      if (filed.items == 0) continue;
      CellRange range;
      if (!filed.Clip(area, ShiftOf(level), range)) continue;
      auto visitCell = [&](std::int32_t x, std::int32_t y, const std::vector<Item*>& cell) {
        for (Item* item : cell) {
          const SpatialSlot& slot = item->spatial;
          // Reported from the first of its cells that the area meets.
          if (x != std::max(slot.cellX, range.x0) || y != std::max(slot.cellY, range.y0)) continue;
          if (slot.box.Meets(area)) visit(item);
        }
      };
      if (range.Count() <= filed.cells.size()) {
        for (std::int32_t y = range.y0; y <= range.y1; ++y)
          for (std::int32_t x = range.x0; x <= range.x1; ++x) {
            auto found = filed.cells.find(Key(x, y));
            if (found != filed.cells.end()) visitCell(x, y, found->second);
          }
      } else {
        // Fewer filled cells than cells in the range: look at the filled ones.
        for (const auto& [key, cell] : filed.cells) {
          const std::int32_t x = CellX(key), y = CellY(key);
          if (x >= range.x0 && x <= range.x1 && y >= range.y0 && y <= range.y1)
            visitCell(x, y, cell);
        }
      }
    }
  }

 private:
  struct CellRange {
    std::int32_t x0, y0, x1, y1;
    std::size_t Count() const {
      return static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(y1 - y0 + 1);
    }
  };

  struct Level {
    std::unordered_map<std::uint64_t, std::vector<Item*>> cells;
    std::size_t items = 0;
    // The cells ever filled on this level (it only grows until the index is cleared).
    std::int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;

    void Occupy(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
      x0 = std::min(x0, left);
      y0 = std::min(y0, top);
      x1 = std::max(x1, right);
      y1 = std::max(y1, bottom);
    }
    // The cells of `area` within the filled ones; false when there are none.
    bool Clip(const Box& area, int shift, CellRange& range) const {
      const std::int64_t left = std::max<std::int64_t>(area.left >> shift, x0);
      const std::int64_t top = std::max<std::int64_t>(area.top >> shift, y0);
      const std::int64_t right = std::min<std::int64_t>(area.right >> shift, x1);
      const std::int64_t bottom = std::min<std::int64_t>(area.bottom >> shift, y1);
      if (left > right || top > bottom) return false;
      range = {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
               static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
      return true;
    }
  };

  static constexpr int ShiftOf(int level) { return kFirstShift + kShiftPerLevel * level; }
  static bool FitsAt(const Box& box, int level) {
    const int shift = ShiftOf(level);
    return (box.right >> shift) - (box.left >> shift) <= 1 &&
           (box.bottom >> shift) - (box.top >> shift) <= 1;
  }
  static int LevelFor(const Box& box) {
    int level = 0;
    while (level + 1 < kLevels && !FitsAt(box, level)) ++level;
    return level;
  }
  static bool SameCells(const SpatialSlot& slot, const Box& box) {
    if (LevelFor(box) != slot.level) return false;
    const int shift = ShiftOf(slot.level);
    return (box.left >> shift) == slot.cellX && (box.top >> shift) == slot.cellY &&
           (box.right >> shift) - slot.cellX == slot.spanX &&
           (box.bottom >> shift) - slot.cellY == slot.spanY;
  }

  static int PlaceIndex(const SpatialSlot& slot, std::int32_t x, std::int32_t y) {
    return (x - slot.cellX) + 2 * (y - slot.cellY);
  }
  static std::uint64_t Key(std::int32_t x, std::int32_t y) {
    return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(y);
  }
  static std::int32_t CellX(std::uint64_t key) { return static_cast<std::int32_t>(key >> 32); }
  static std::int32_t CellY(std::uint64_t key) {
    return static_cast<std::int32_t>(key & 0xFFFFFFFFu);
  }

  std::array<Level, kLevels> levels_{};
  std::size_t size_ = 0;
};

}  // namespace engine
