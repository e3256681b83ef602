#pragma once
// Objects by name: an open-addressing hash table of pointers.
//
// A lookup touches one slot array position and the object itself. (A node-based map also
// walks to a neighbouring node on every lookup, which costs a cache miss per call on large
// canvases; restacking looks an object up by name each time.)

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

template <typename Entry>  // Entry has `object.name`
class NameIndex {
 public:
  Entry* Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    std::uint64_t hash = Hash(name);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.hash == kEmpty) return nullptr;
      if (slot.hash == hash && slot.entry->object.name == name) return slot.entry;
    }
  }

  // Adds `entry` under its name, which must not be in use.
  void Insert(Entry* entry) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Place(entry, Hash(entry->object.name));
    ++size_;
  }

  void Erase(const Entry* entry) {
    std::uint64_t hash = Hash(entry->object.name);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.hash == kEmpty) return;
      if (slot.entry == entry) {
        slot.hash = kRemoved;
        slot.entry = nullptr;
        --size_;
        return;
      }
    }
  }

  std::size_t size() const { return size_; }

 private:
  struct Slot {
    std::uint64_t hash = 0;  // kEmpty, kRemoved, or the name's hash with the top bit set
    Entry* entry = nullptr;
  };
  static constexpr std::uint64_t kEmpty = 0;
  static constexpr std::uint64_t kRemoved = 1;

  static std::uint64_t Hash(std::string_view name) {
    return std::hash<std::string_view>{}(name) | (std::uint64_t{1} << 63);
  }

  void Place(Entry* entry, std::uint64_t hash) {
    std::size_t i = hash & mask_;
    while (slots_[i].hash != kEmpty) i = (i + 1) & mask_;
    slots_[i] = {hash, entry};
    ++used_;
  }

  // Doubles when live entries fill half; otherwise rebuilds at the same size to drop
  // the slots of removed entries.
  void Grow() {
    std::size_t capacity = slots_.empty() ? 64 : slots_.size();
    while (size_ * 2 >= capacity) capacity *= 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    used_ = 0;
    for (const Slot& slot : old)
      if (slot.entry) Place(slot.entry, slot.hash);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;  // occupied and removed slots
  std::size_t size_ = 0;
};

}  // namespace engine
