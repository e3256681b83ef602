#include "engine/large_blocks.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>

namespace engine {
namespace {

std::atomic<std::size_t> mappedBytes{0};

std::size_t RoundToHugePages(std::size_t bytes) {
  return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

}  // namespace

// Large blocks are mapped afresh rather than taken from the heap: heap memory that was used
// before already has its small pages, and advice only shapes pages still to be touched.
void* AllocateBlock(std::size_t bytes) {
  if (bytes < kHugePageBytes) return ::operator new(bytes, std::align_val_t{64});
  std::size_t rounded = RoundToHugePages(bytes);
  // Map one huge page more than needed and trim both ends to a huge-page boundary.
  std::size_t mapped = rounded + kHugePageBytes;
  void* map = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<std::uintptr_t>(map);
  std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~(std::uintptr_t{kHugePageBytes} - 1);
  if (aligned > start) ::munmap(map, aligned - start);
  std::size_t after = start + mapped - (aligned + rounded);
  if (after > 0) ::munmap(reinterpret_cast<void*>(aligned + rounded), after);
  void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  ::madvise(block, rounded, MADV_HUGEPAGE);  // only advice: the block works either way
#endif
  mappedBytes.fetch_add(rounded, std::memory_order_relaxed);
  return block;
}

void FreeBlock(void* block, std::size_t bytes) {
  if (!block) return;
  if (bytes < kHugePageBytes) {
    ::operator delete(block, std::align_val_t{64});
    return;
  }
  ::munmap(block, RoundToHugePages(bytes));
  mappedBytes.fetch_sub(RoundToHugePages(bytes), std::memory_order_relaxed);
}

std::size_t MappedBlockBytes() { return mappedBytes.load(std::memory_order_relaxed); }

}  // namespace engine
