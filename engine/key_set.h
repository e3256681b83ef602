#pragma once
// A set of stacking keys, for the one check per object of a drawing file being read.
//
// A saved drawing gives its keys in rising order, so while every key is above all before it
// the set is only that sorted list: adding appends, and a key above the last is known to be
// new without a lookup. The first key out of order moves the set into open addressing over
// a power-of-two table of the keys themselves (a node-based set allocates and divides for
// every key).

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class KeySet {
 public:
  bool Contains(std::int64_t key) const {
    if (rising_) {
      if (ascending_.empty() || key > ascending_.back()) return false;
      return std::binary_search(ascending_.begin(), ascending_.end(), key);
    }
    if (slots_.empty()) return false;
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
      if (slots_[i] == key) return true;
      if (slots_[i] == kEmpty) return false;
    }
  }

  // `key` must not be the smallest int64 (it marks empty slots); stacking keys never are.
  void Insert(std::int64_t key) {
    if (rising_) {
      if (ascending_.empty() || key > ascending_.back()) {
        ascending_.push_back(key);
        return;
      }
      LeaveRisingOrder();
    }
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    if (Place(key)) ++size_;
  }

 private:
  static constexpr std::int64_t kEmpty = std::numeric_limits<std::int64_t>::min();

  std::size_t Slot(std::int64_t key) const {
    std::uint64_t h = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 31)) & mask_;
  }
  // False when `key` was already there.
  bool Place(std::int64_t key) {
    std::size_t i = Slot(key);
    while (slots_[i] != kEmpty) {
      if (slots_[i] == key) return false;
      i = (i + 1) & mask_;
    }
    slots_[i] = key;
    return true;
  }
  void LeaveRisingOrder() {
    rising_ = false;
    std::vector<std::int64_t> keys = std::move(ascending_);
    ascending_.clear();
    for (std::int64_t key : keys) Insert(key);
  }
  void Grow() {
    std::vector<std::int64_t> old = std::move(slots_);
    std::size_t capacity = old.empty() ? 64 : old.size() * 2;
    slots_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    for (std::int64_t key : old)
      if (key != kEmpty) Place(key);
  }

  bool rising_ = true;
  std::vector<std::int64_t> ascending_;  // while rising_
  std::vector<std::int64_t> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace engine
