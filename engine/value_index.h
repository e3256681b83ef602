#pragma once
// The rows of one column by value, for a row set's searches. A look-up reads one slot array
// and one entry beside it, both contiguous, and a value held by one row (a block's name, the
// common case) keeps that row inline: a node-based map would cost a heap node and a list per
// value, scattered over the heap, which on tables of many thousand rows is a cache miss or
// two per look-up and makes the time grow faster than the table.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ValueIndex {
 public:
  void Reserve(std::size_t values) {
    entries_.reserve(values);
    std::size_t size = 16;
    while (size < values * 2) size *= 2;
    if (size > slots_.size()) Rehash(size);
  }

  // The rows holding `value`, ascending; empty when none does.
  std::span<const long> RowsOf(std::string_view value) const {
    const std::size_t at = Locate(value, HashOf(value));
    if (at == kNone) return {};
    const Entry& entry = entries_[at];
    if (entry.count <= 1) return {&entry.one, entry.count};
    return entry.many;
  }

  void Add(std::string_view value, long row) {
    const std::uint64_t hash = HashOf(value);
    std::size_t at = Locate(value, hash);
    if (at == kNone) {
      if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
      at = entries_.size();
      entries_.emplace_back().value.assign(value);
      Place(hash, at);
      ++live_;
    } else if (entries_[at].count == 0) {
      --dead_;
      ++live_;
    }
    Insert(entries_[at], row);
  }

  void Remove(std::string_view value, long row) {
    const std::size_t at = Locate(value, HashOf(value));
    if (at == kNone) return;
    Entry& entry = entries_[at];
    if (!Erase(entry, row) || entry.count > 0) return;
    --live_;
    ++dead_;
  }

  // A value no row holds any more keeps its entry (the table has no holes to punch); once
  // such values outnumber the held ones the owner should build the index afresh.
  bool MostlyStale() const { return dead_ > 64 && dead_ > live_; }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct Entry {
    std::string value;
    long one = 0;            // the row, while one row holds the value
    std::size_t count = 0;   // rows holding it
    std::vector<long> many;  // all of them, ascending, once two or more do
  };
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t entry = kNone;
  };

  static std::uint64_t HashOf(std::string_view value) { return std::hash<std::string_view>{}(value); }

  std::size_t Locate(std::string_view value, std::uint64_t hash) const {
    if (slots_.empty()) return kNone;
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.entry == kNone) return kNone;
      if (slot.hash == hash && entries_[slot.entry].value == value) return slot.entry;
    }
  }

  void Place(std::uint64_t hash, std::size_t entry) {
    std::size_t i = hash & mask_;
    while (slots_[i].entry != kNone) i = (i + 1) & mask_;
    slots_[i] = Slot{hash, entry};
  }

  void Rehash(std::size_t size) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    for (const Slot& slot : old)
      if (slot.entry != kNone) Place(slot.hash, slot.entry);
  }

  static void Insert(Entry& entry, long row) {
    if (entry.count == 0) {
      entry.one = row;
    } else if (entry.count == 1) {
      entry.many = {std::min(entry.one, row), std::max(entry.one, row)};
    } else if (entry.many.back() < row) {
      entry.many.push_back(row);  // rows added at the end: the usual case
    } else {
      entry.many.insert(std::lower_bound(entry.many.begin(), entry.many.end(), row), row);
    }
    ++entry.count;
  }

  static bool Erase(Entry& entry, long row) {
    if (entry.count == 0) return false;
    if (entry.count == 1) {
      if (entry.one != row) return false;
      entry.count = 0;
      return true;
    }
    const auto at = std::lower_bound(entry.many.begin(), entry.many.end(), row);
    if (at == entry.many.end() || *at != row) return false;
    entry.many.erase(at);
    if (--entry.count == 1) {
      entry.one = entry.many.front();
      std::vector<long>().swap(entry.many);
    }
    return true;
  }

  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
  std::size_t mask_ = 0;
  std::size_t live_ = 0;
  std::size_t dead_ = 0;
};

}  // namespace engine
