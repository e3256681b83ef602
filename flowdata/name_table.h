#pragma once
// Positions of named items (blocks, connectors) by name: an open-addressing table of hashes
// and positions, the names themselves staying with the items. A lookup reads one small slot
// array instead of a hash node scattered over the heap, which on a drawing of many thousand
// blocks is the difference between a cache hit and a miss per look-up.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace flow {

class NameTable {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void reserve(std::size_t items) {
    std::size_t size = 16;
    while (size < items * 2) size *= 2;
    if (size > slots_.size()) rehash(size);
  }

  // The position stored for `name`, or kNone; `name_of(position)` answers an item's name.
  template <typename NameOf>
  std::size_t find(std::string_view name, const NameOf& name_of) const {
    if (slots_.empty()) return kNone;
    const std::uint64_t hash = hash_of(name);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.position == kNone) return kNone;
      if (slot.hash == hash && name_of(slot.position) == name) return slot.position;
    }
  }

  // Stores `position` for `name` unless the name is there: answers the position stored.
  template <typename NameOf>
  std::size_t insert(std::string_view name, std::size_t position, const NameOf& name_of) {
    if ((used_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 16 : slots_.size() * 2);
    const std::uint64_t hash = hash_of(name);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.position == kNone) {
        slot = {hash, position};
        ++used_;
        return position;
      }
      if (slot.hash == hash && name_of(slot.position) == name) return slot.position;
    }
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t position = kNone;
  };
  static std::uint64_t hash_of(std::string_view name) { return std::hash<std::string_view>{}(name); }
  void rehash(std::size_t size) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    for (const Slot& slot : old) {
      if (slot.position == kNone) continue;
      std::size_t i = slot.hash & mask_;
      while (slots_[i].position != kNone) i = (i + 1) & mask_;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
};

}  // namespace flow
