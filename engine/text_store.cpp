#include "engine/text_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/large_blocks.h"

namespace engine {
namespace {

constexpr std::size_t kFirstBlockBytes = 512;
constexpr std::uint64_t kAddressBits = 48;
constexpr std::uint64_t kAddressMask = (std::uint64_t{1} << kAddressBits) - 1;

std::uint64_t Load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

}  // namespace

TextStore::~TextStore() {
  for (const Block& block : blocks_) FreeBlock(block.data, block.bytes);
}

std::uint64_t TextStore::Hash(std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  for (; n >= 8; p += 8, n -= 8) h = (h ^ Load8(p)) * 0xFF51AFD7ED558CCDull;
  std::uint64_t tail = 0;
  for (std::size_t i = 0; i < n; ++i) tail |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  h ^= tail;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return h;
}

char* TextStore::Allocate(std::size_t units) {
  const std::size_t bytes = units * kUnit;
  // A free record holds the next one's address: only records of two units or more are listed.
  usedBytes_ += bytes;
  if (units >= 2 && units <= kMostListedUnits && free_[units]) {
    char* record = free_[units];
    std::memcpy(&free_[units], record, sizeof(char*));
    return record;
  }
  if (blocks_.empty() || blocks_.back().bytes - used_ < bytes) {
    // Blocks double from a small first one (most stores hold a few names) up to a huge page;
    // a text larger than that has a block of its own.
    std::size_t size = blocks_.empty() ? kFirstBlockBytes : std::min(blocks_.back().bytes * 2, largestBlock_);
    if (size < bytes) size = bytes;
    blocks_.push_back({static_cast<char*>(AllocateBlock(size)), size});
    used_ = 0;
  }
  char* record = blocks_.back().data + used_;
  used_ += bytes;
  return record;
}

Text TextStore::Write(char* record, std::string_view bytes) {
  const auto size = static_cast<std::uint32_t>(bytes.size());
  std::memcpy(record, &size, sizeof size);
  std::memcpy(record + sizeof size, bytes.data(), bytes.size());
  return Text(record);
}

Text TextStore::Own(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() > UINT32_MAX) throw std::bad_alloc();
  return Write(Allocate(UnitsFor(bytes.size())), bytes);
}

void TextStore::Release(Text name) {
  if (name.empty()) return;
  const std::size_t units = UnitsFor(name.size());
  if (units < 2 || units > kMostListedUnits) return;  // too short to list, or no name
  usedBytes_ -= units * kUnit;
  char* record = const_cast<char*>(name.record_);
  std::memcpy(record, &free_[units], sizeof(char*));
  free_[units] = record;
}

Text TextStore::Intern(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() > UINT32_MAX) throw std::bad_alloc();
  if ((tableUsed_ + 1) * 10 > table_.size() * 7) GrowTable();
  const std::uint64_t hash = Hash(bytes);
  const std::uint64_t tag = hash & ~kAddressMask;
  const std::size_t mask = table_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint64_t slot = table_[i];
    if (slot == 0) {
      const Text text = Write(Allocate(UnitsFor(bytes.size())), bytes);
      table_[i] = tag | reinterpret_cast<std::uint64_t>(text.record_);
      ++tableUsed_;
      return text;
    }
    if ((slot & ~kAddressMask) != tag) continue;
    const Text found(reinterpret_cast<const char*>(slot & kAddressMask));
    if (found.view() == bytes) return found;
  }
}

void TextStore::GrowTable() {
  std::vector<std::uint64_t> old = std::move(table_);
  table_.assign(old.empty() ? 16 : old.size() * 2, 0);
  const std::size_t mask = table_.size() - 1;
  for (std::uint64_t slot : old) {
    if (slot == 0) continue;
    const Text text(reinterpret_cast<const char*>(slot & kAddressMask));
    std::size_t i = Hash(text.view()) & mask;
    while (table_[i] != 0) i = (i + 1) & mask;
    table_[i] = slot;
  }
}

std::size_t TextStore::Bytes() const {
  return usedBytes_ + table_.capacity() * sizeof(std::uint64_t) + blocks_.capacity() * sizeof(Block);
}

}  // namespace engine
