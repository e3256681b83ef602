#pragma once
// Objects by name: an open-addressing hash table of pointers, eight bytes a slot.
//
// A lookup touches one slot array position and the object itself. (A node-based map also
// walks to a neighbouring node on every lookup, which costs a cache miss per call on large
// canvases; restacking looks an object up by name each time.) A slot holds the entry's
// address with sixteen bits of the name's hash above it, so a slot of another name is passed
// over without reading its object. Hashing and comparing are inline: a library call per
// lookup costs more than the lookup.
//
// A slot keeps no hash: when the table must grow, its owner hands it every entry again
// (Rebuild), in the order the entries lie in memory, which reads their names at the speed of
// a walk rather than at that of a lookup per entry.

#include <algorithm>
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
    const std::uint64_t tag = TagOf(hash);
    for (std::size_t i = Home(hash);; i = Next(i)) {
      const std::uint64_t slot = slots_[i];
      if (slot == kEmpty) return nullptr;
      if ((slot & kTagMask) != tag || slot == kRemoved) continue;
      Entry* entry = EntryOf(slot);
      if (SameName(entry->object().name, name)) return entry;
    }
  }

  // Whether an entry can be inserted without a Rebuild first.
  bool HasRoom() const { return (used_ + 1) * 4 <= slots_.size() * 3; }
  // Adds `entry` under its name, which must not be in use; there must be room.
  void Insert(Entry* entry) { Insert(entry, Hash(entry->object().name)); }
  void Insert(Entry* entry, std::uint64_t hash) {
    Place(entry, hash);
    ++size_;
  }
  // Makes the table anew, with room to grow, from `forEach(add)`, which calls add(entry) for
  // every entry the index holds.
  // With `expected`, room for that many entries in all before the next rebuild.
  template <typename ForEach>
  void Rebuild(ForEach forEach, std::size_t expected = 0) {
    // Any size will do (a slot is found by scaling the hash, not by masking it): grown, the
    // table is made two fifths full, so that it holds about twice as many before the next
    // rebuild.
    const std::size_t capacity = std::max<std::size_t>(
        64, expected > 0 ? SlotsFor(std::max(expected, size_ + 1)) : (size_ + 1) * 5 / 2);
    decltype(slots_)(capacity, kEmpty).swap(slots_);  // a smaller table gives its memory back
    used_ = 0;
    forEach([this](Entry* entry) { Place(entry, Hash(entry->object().name)); });
  }

  // Rebuild over entries listed in creation order, where a removed one left a null: entries
  // made one after another lie mostly in that order in memory, as their names do.
  void RebuildFrom(const std::vector<Entry*>& creation, std::size_t expected = 0) {
    Rebuild(
        [&creation](auto add) {
          for (Entry* entry : creation)
            if (entry) add(entry);
        },
        expected);
  }
  // Makes room for one more entry, rebuilding over `creation` when there is none.
  void MakeRoomFrom(const std::vector<Entry*>& creation) {
    if (!HasRoom()) RebuildFrom(creation);
  }

  static std::uint64_t HashOf(std::string_view name) { return Hash(name); }
  // Starts loading the slot where a lookup of `hash` begins, for a lookup soon after: on a
  // large drawing that slot is rarely in the cache.
  void Prefetch(std::uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Home(hash)]);
  }

  void Erase(const Entry* entry) {
    const std::uint64_t hash = Hash(entry->object().name);
    for (std::size_t i = Home(hash);; i = Next(i)) {
      const std::uint64_t slot = slots_[i];
      if (slot == kEmpty) return;
      if (slot != kRemoved && EntryOf(slot) == entry) {
        slots_[i] = kRemoved;
        --size_;
        return;
      }
    }
  }

  std::size_t size() const { return size_; }
  std::size_t Bytes() const { return slots_.capacity() * sizeof(std::uint64_t); }
  // The bytes a table made for `expected` entries takes.
  static std::size_t BytesFor(std::size_t expected) { return SlotsFor(expected) * sizeof(std::uint64_t); }

 private:
  // A table for `expected` entries is three quarters full with them (HasRoom).
  static std::size_t SlotsFor(std::size_t expected) { return expected * 4 / 3 + 1; }
  static constexpr std::uint64_t kEmpty = 0;
  static constexpr std::uint64_t kRemoved = 1;  // no entry lies at an odd address
  static constexpr std::uint64_t kAddressMask = (std::uint64_t{1} << 48) - 1;
  static constexpr std::uint64_t kTagMask = ~kAddressMask;

  static std::uint64_t TagOf(std::uint64_t hash) { return hash & kTagMask; }
  // The slot a lookup of `hash` starts at: its low bits (the tag takes the high ones) scaled
  // to the table's size.
  std::size_t Home(std::uint64_t hash) const {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(hash & kAddressMask) * slots_.size();
    return static_cast<std::size_t>(scaled >> 48);
  }
  std::size_t Next(std::size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
  static Entry* EntryOf(std::uint64_t slot) { return reinterpret_cast<Entry*>(slot & kAddressMask); }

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

  // Eight bytes at a time, finished with a full mix so that the low bits (the slot) and the
  // high ones (the tag) depend on every byte.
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
    return h;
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

  // The first free slot from the name's home; a removed entry's slot is taken again, so that
  // names made and removed over and over (selection handles) do not lengthen the probes.
  void Place(Entry* entry, std::uint64_t hash) {
    std::size_t i = Home(hash);
    while (slots_[i] != kEmpty && slots_[i] != kRemoved) i = Next(i);
    if (slots_[i] == kEmpty) ++used_;
    slots_[i] = TagOf(hash) | reinterpret_cast<std::uint64_t>(entry);
  }

  std::vector<std::uint64_t, LargeBlockAllocator<std::uint64_t>> slots_;
  std::size_t used_ = 0;  // occupied and removed slots
  std::size_t size_ = 0;
};

}  // namespace engine
