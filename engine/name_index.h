#pragma once
// Objects by name: an open-addressing hash table of pointers.
//
// A lookup touches one slot array position and the object itself. (A node-based map also
// walks to a neighbouring node on every lookup, which costs a cache miss per call on large
// canvases; restacking looks an object up by name each time.) Hashing and comparing are
// inline: a library call per lookup costs more than the lookup.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/large_blocks.h"

namespace engine {

template <typename Entry>  // Entry has `object.name`
class NameIndex {
 public:
  Entry* Find(std::string_view name) const { return Find(name, Hash(name)); }
  // With the name's hash already taken (HashOf).
  Entry* Find(std::string_view name, std::uint64_t hash) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.hash == kEmpty) return nullptr;
      if (slot.hash == hash && SameName(slot.entry->object.name, name)) return slot.entry;
    }
  }

  // Adds `entry` under its name, which must not be in use.
  void Insert(Entry* entry) { Insert(entry, Hash(entry->object.name)); }
  void Insert(Entry* entry, std::uint64_t hash) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Place(entry, hash);
    ++size_;
  }

  static std::uint64_t HashOf(std::string_view name) { return Hash(name); }
  // Starts loading the slot where a lookup of `hash` begins, for a lookup soon after: on a
  // large drawing that slot is rarely in the cache.
  void Prefetch(std::uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & mask_]);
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

  static std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  }
  // The last `n` (< 8) bytes of a name as one number.
  static std::uint64_t LoadTail(const char* p, std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    return v;
  }

  // Eight bytes at a time, finished with a full mix so that the low bits (the slot) depend
  // on every byte.
  static std::uint64_t Hash(std::string_view name) {
    const char* p = name.data();
    std::size_t n = name.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) h = (h ^ Load8(p)) * 0xFF51AFD7ED558CCDull;
    h ^= LoadTail(p, n);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h | (std::uint64_t{1} << 63);
  }

  static bool SameName(std::string_view a, std::string_view b) {
    std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    for (; n >= 8; x += 8, y += 8, n -= 8)
      if (Load8(x) != Load8(y)) return false;
    return LoadTail(x, n) == LoadTail(y, n);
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
    auto old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    used_ = 0;
    for (const Slot& slot : old)
      if (slot.entry) Place(slot.entry, slot.hash);
  }

  std::vector<Slot, LargeBlockAllocator<Slot>> slots_;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;  // occupied and removed slots
  std::size_t size_ = 0;
};

}  // namespace engine
