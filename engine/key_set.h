#pragma once
// A set of stacking keys, for the one check per object of a drawing file being read: open
// addressing over a power-of-two table of the keys themselves (a node-based set allocates
// and divides for every key).

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class KeySet {
 public:
  bool Contains(std::int64_t key) const {
    if (slots_.empty()) return false;
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
      if (slots_[i] == key) return true;
      if (slots_[i] == kEmpty) return false;
    }
  }

  // `key` must not be the smallest int64 (it marks empty slots); stacking keys never are.
  void Insert(std::int64_t key) {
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
  void Grow() {
    std::vector<std::int64_t> old = std::move(slots_);
    std::size_t capacity = old.empty() ? 64 : old.size() * 2;
    slots_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    for (std::int64_t key : old)
      if (key != kEmpty) Place(key);
  }

  std::vector<std::int64_t> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace engine
