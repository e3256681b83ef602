#pragma once
// Memory for the big arrays of a large drawing (the object pool, the name index), asked for
// in transparent huge pages where the system offers them.
//
// Restacking or looking up a few objects spread over a canvas of 100,000 touches one 4 KiB
// page per object; a thousand such pages overflow the address translation cache and every
// access then pays a page walk. With 2 MiB pages the whole drawing needs a few dozen
// translations.

#include <cstddef>
#include <new>

namespace engine {

// Blocks of at least this size are aligned to it and advised as huge pages.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

void* AllocateBlock(std::size_t bytes);
// `bytes` as given to AllocateBlock.
void FreeBlock(void* block, std::size_t bytes);
// The bytes of the blocks mapped outside the heap that are in use now.
std::size_t MappedBlockBytes();

// For std::vector: large vectors get huge pages, small ones ordinary memory.
template <typename T>
struct LargeBlockAllocator {
  using value_type = T;
  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { FreeBlock(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const LargeBlockAllocator<U>&) const { return true; }
};

}  // namespace engine
