#pragma once
// Items filed by the box they cover, so that the items at a point or in an area are found by
// looking at the few cells there instead of at every item, and so that the union of every
// item's box is found from the items at the edges of the drawing instead of from all of them.
//
// A hierarchy of square grids: level 0 has cells of 512 units, each level above cells eight
// times wider. An item lives on the lowest level where its box spans at most two cells in
// each direction, in one cell only: the one that holds its box's top-left corner, so its box
// lies within that cell and the next one to the right and below. A query looks on every level
// at the cells its area meets and at the cells one to the left and one above.
//
// The cells are lists threaded through the items themselves (`spatial`, two pointers), so the
// index adds little to an item; which columns and rows of cells are filled is counted per
// level, for the extremes.
//
// Items are found by their box, which the caller gives (BoxOf): the index keeps no copy of it,
// so every change of an item's box must be told (Move) with the box it had.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/object_box.h"

namespace engine {

template <typename Item>
struct SpatialLinks {
  Item* prev = nullptr;
  Item* next = nullptr;
};

template <typename Item, typename BoxOf>  // BoxOf: Box(const Item&)
class SpatialIndex {
 public:
  static constexpr int kLevels = 11;
  static constexpr int kFirstShift = 9;  // level 0 cells are 2^9 units wide
  static constexpr int kShiftPerLevel = 3;

  std::size_t size() const { return size_; }
  // The bytes the index holds beside the items' own links (a map node taken at 48 bytes).
  std::size_t Bytes() const {
    std::size_t bytes = 0;
    for (const Level& level : levels_)
      bytes += level.cells.Bytes() + (level.columns.size() + level.rows.size()) * 48;
    return bytes;
  }

  void Add(Item* item, const Box& box) { Link(item, CellOf(box)); }
  void Remove(Item* item, const Box& box) { Unlink(item, CellOf(box)); }
  // Files the item under `after`, its box now; `before` is the box it was filed under.
  void Move(Item* item, const Box& before, const Box& after) {
    const Cell from = CellOf(before), to = CellOf(after);
    if (from == to) return;
    Unlink(item, from);
    Link(item, to);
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
      Range range;
      if (!filed.Clip(area, ShiftOf(level), range)) continue;
      const double share =
          std::min(1.0, static_cast<double>(range.Count()) / static_cast<double>(filed.cells.used));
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
      Range range;
      if (!filed.Clip(area, ShiftOf(level), range)) continue;
      auto visitList = [&](const Item* head) {
        for (const Item* item = head; item; item = item->spatial.next)
          if (BoxOf{}(*item).Meets(area)) visit(const_cast<Item*>(item));
      };
      if (range.Count() <= filed.cells.used) {
        for (std::int32_t y = range.y0; y <= range.y1; ++y)
          for (std::int32_t x = range.x0; x <= range.x1; ++x) visitList(filed.cells.Find(Key(x, y)));
      } else {
        // Fewer filled cells than cells in the range: look at the filled ones.
        filed.cells.ForEach([&](std::uint64_t key, const Item* head) {
          const std::int32_t x = CellX(key), y = CellY(key);
          if (x >= range.x0 && x <= range.x1 && y >= range.y0 && y <= range.y1) visitList(head);
        });
      }
    }
  }

  // The union of the boxes of the items `counts` accepts; false when it accepts none. Only the
  // cells at the edges are looked at, moving inwards while their items are not accepted.
  template <typename Counts>  // Counts(const Item&) -> bool
  bool Extent(Box& extent, Counts counts) const {
    bool any = false;
    auto take = [&](const Box& box, int edge) {
      if (!any) {
        extent = box;
        any = true;
        return;
      }
      switch (edge) {
        case 0: extent.left = std::min(extent.left, box.left); break;
        case 1: extent.top = std::min(extent.top, box.top); break;
        case 2: extent.right = std::max(extent.right, box.right); break;
        case 3: extent.bottom = std::max(extent.bottom, box.bottom); break;
      }
    };
    for (int edge = 0; edge < 4; ++edge)
      for (int level = 0; level < kLevels; ++level)
        if (levels_[level].items > 0) EdgeOf(level, edge, counts, take, any, extent);
    return any;
  }

 private:
  struct Cell {
    int level = 0;
    std::int32_t x = 0, y = 0;
    bool operator==(const Cell&) const = default;
  };

  struct Range {
    std::int32_t x0, y0, x1, y1;
    std::size_t Count() const {
      return static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(y1 - y0 + 1);
    }
  };

  // Open addressing from a cell's key to the first item of its list; a slot without a list
  // is free.
  class CellTable {
   public:
    const Item* Find(std::uint64_t key) const {
      if (slots_.empty()) return nullptr;
      for (std::size_t i = Spread(key) & mask_; slots_[i].head; i = (i + 1) & mask_)
        if (slots_[i].key == key) return slots_[i].head;
      return nullptr;
    }
    // The slot of `key`'s cell, made (without a list yet) when there is none: `fresh` says so.
    std::size_t Slot(std::uint64_t key, bool& fresh) {
      if ((used + 1) * 10 > slots_.size() * 7) Grow();
      std::size_t i = Spread(key) & mask_;
      for (; slots_[i].head; i = (i + 1) & mask_)
        if (slots_[i].key == key) {
          fresh = false;
          return i;
        }
      fresh = true;
      slots_[i].key = key;
      ++used;
      return i;
    }
    // The slot of a cell that has a list.
    std::size_t Existing(std::uint64_t key) const {
      std::size_t i = Spread(key) & mask_;
      while (slots_[i].key != key || !slots_[i].head) i = (i + 1) & mask_;
      return i;
    }
    Item*& HeadAt(std::size_t slot) { return slots_[slot].head; }
    // Frees the slot of a cell whose list has emptied, moving back the cells after it that
    // could not have their own slot (linear probing without markers).
    void EraseAt(std::size_t i) {
      slots_[i] = Entry{};
      --used;
      for (std::size_t j = (i + 1) & mask_; slots_[j].head; j = (j + 1) & mask_) {
        const std::size_t home = Spread(slots_[j].key) & mask_;
        // The cell at j stays when its own slot lies cyclically in (i, j].
        const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (stays) continue;
        slots_[i] = slots_[j];
        slots_[j] = Entry{};
        i = j;
      }
    }
    std::size_t Bytes() const { return slots_.capacity() * sizeof(Entry); }
    template <typename Visit>
    void ForEach(Visit visit) const {
      for (const Entry& slot : slots_)
        if (slot.head) visit(slot.key, slot.head);
    }
    std::size_t used = 0;

   private:
    struct Entry {
      std::uint64_t key = 0;
      Item* head = nullptr;
    };
    static std::uint64_t Spread(std::uint64_t key) {
      key ^= key >> 33;
      key *= 0xFF51AFD7ED558CCDull;
      key ^= key >> 33;
      return key;
    }
    void Grow() {
      std::vector<Entry> old = std::move(slots_);
      slots_.assign(old.empty() ? 16 : old.size() * 2, Entry{});
      mask_ = slots_.size() - 1;
      for (const Entry& slot : old) {
        if (!slot.head) continue;
        std::size_t i = Spread(slot.key) & mask_;
        while (slots_[i].head) i = (i + 1) & mask_;
        slots_[i] = slot;
      }
    }
    std::vector<Entry> slots_;
    std::size_t mask_ = 0;
  };

  struct Level {
    CellTable cells;
    std::size_t items = 0;
    // How many filled cells each column and each row of cells holds.
    std::map<std::int32_t, std::uint32_t> columns, rows;

    // The cells of `area`, widened by one to the left and above (an item reaches into the
    // next cell from its own), within the filled ones; false when there are none.
    bool Clip(const Box& area, int shift, Range& range) const {
      if (columns.empty()) return false;
      const std::int64_t left = std::max<std::int64_t>((area.left >> shift) - 1, columns.begin()->first);
      const std::int64_t top = std::max<std::int64_t>((area.top >> shift) - 1, rows.begin()->first);
      const std::int64_t right = std::min<std::int64_t>(area.right >> shift, columns.rbegin()->first);
      const std::int64_t bottom = std::min<std::int64_t>(area.bottom >> shift, rows.rbegin()->first);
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
  static Cell CellOf(const Box& box) {
    int level = 0;
    while (level + 1 < kLevels && !FitsAt(box, level)) ++level;
    const int shift = ShiftOf(level);
    return {level, static_cast<std::int32_t>(box.left >> shift), static_cast<std::int32_t>(box.top >> shift)};
  }
  static std::uint64_t Key(std::int32_t x, std::int32_t y) {
    return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(y);
  }
  static std::int32_t CellX(std::uint64_t key) { return static_cast<std::int32_t>(key >> 32); }
  static std::int32_t CellY(std::uint64_t key) { return static_cast<std::int32_t>(key & 0xFFFFFFFFu); }

  static void Count(std::map<std::int32_t, std::uint32_t>& counts, std::int32_t at, int by) {
    auto it = counts.try_emplace(at, 0).first;
    it->second += static_cast<std::uint32_t>(by);
    if (it->second == 0) counts.erase(it);
  }

  void Link(Item* item, const Cell& cell) {
    Level& filed = levels_[cell.level];
    bool fresh = false;
    const std::size_t slot = filed.cells.Slot(Key(cell.x, cell.y), fresh);
    Item*& head = filed.cells.HeadAt(slot);
    if (fresh) {
      Count(filed.columns, cell.x, 1);
      Count(filed.rows, cell.y, 1);
    }
    item->spatial.prev = nullptr;
    item->spatial.next = head;
    if (head) head->spatial.prev = item;
    head = item;
    ++filed.items;
    ++size_;
  }

  void Unlink(Item* item, const Cell& cell) {
    Level& filed = levels_[cell.level];
    SpatialLinks<Item>& links = item->spatial;
    if (links.next) links.next->spatial.prev = links.prev;
    if (links.prev) {
      links.prev->spatial.next = links.next;
    } else {
      const std::size_t slot = filed.cells.Existing(Key(cell.x, cell.y));
      filed.cells.HeadAt(slot) = links.next;
      if (!links.next) {
        filed.cells.EraseAt(slot);
        Count(filed.columns, cell.x, -1);
        Count(filed.rows, cell.y, -1);
      }
    }
    links = {};
    --filed.items;
    --size_;
  }

  // The extreme of one edge (0 left, 1 top, 2 right, 3 bottom) among the items of `level`:
  // columns (or rows) from that edge inwards, until no item further in can reach beyond what
  // was found.
  template <typename Counts, typename Take>
  void EdgeOf(int level, int edge, Counts& counts, Take& take, const bool& any, const Box& extent) const {
    const Level& filed = levels_[level];
    const int shift = ShiftOf(level);
    const std::int64_t side = std::int64_t{1} << shift;
    const bool across = edge == 0 || edge == 2;  // columns of cells, else rows
    const auto& lines = across ? filed.columns : filed.rows;
    const auto& others = across ? filed.rows : filed.columns;
    auto scanLine = [&](std::int32_t at) {
      bool found = false;
      for (const auto& [other, cellsThere] : others) {
        const std::int32_t x = across ? at : other, y = across ? other : at;
        for (const Item* item = filed.cells.Find(Key(x, y)); item; item = item->spatial.next) {
          if (!counts(*item)) continue;
          take(BoxOf{}(*item), edge);
          found = true;
        }
      }
      return found;
    };
    if (edge < 2) {
      // An item's left (top) edge lies in its own cell: the first line with one counted holds
      // the level's least.
      for (auto it = lines.begin(); it != lines.end(); ++it)
        if (scanLine(it->first)) return;
    } else {
      // An item reaches at most into the next cell: lines further in are looked at while they
      // could still reach beyond what was found.
      for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const std::int64_t reach = (std::int64_t{it->first} + 2) * side - 1;
        if (any && reach <= (edge == 2 ? extent.right : extent.bottom)) return;
        scanLine(it->first);
      }
    }
  }

  std::array<Level, kLevels> levels_{};
  std::size_t size_ = 0;
};

}  // namespace engine
