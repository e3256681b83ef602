#include "interaction/global_memory.h"

#include <algorithm>
#include <cstring>

#include "interaction/font_records.h"

namespace flow {

hglobal HeapGlobalMemory::alloc(std::uint32_t, std::int32_t bytes) {
  if (bytes < 0) return 0;
  Block block;
  // One byte at least, so that even an empty block has an address to lock.
  block.bytes = std::make_unique<unsigned char[]>(std::max<std::int32_t>(bytes, 1));
  block.size = bytes;
  hglobal handle = next_++;
  blocks_.emplace(handle, std::move(block));
  return handle;
}

std::uintptr_t HeapGlobalMemory::lock(hglobal block) {
  auto it = blocks_.find(block);
  if (it == blocks_.end()) return 0;
  ++it->second.locks;
  return reinterpret_cast<std::uintptr_t>(it->second.bytes.get());
}

bool HeapGlobalMemory::unlock(hglobal block) {
  auto it = blocks_.find(block);
  if (it == blocks_.end()) return false;
  if (it->second.locks > 0) --it->second.locks;
  return it->second.locks > 0;
}

hglobal HeapGlobalMemory::free(hglobal block) {
  return blocks_.erase(block) == 1 ? 0 : block;
}

int HeapGlobalMemory::lockCount(hglobal block) const {
  auto it = blocks_.find(block);
  return it == blocks_.end() ? 0 : it->second.locks;
}

namespace {
HeapGlobalMemory& processHeap() {
  static HeapGlobalMemory heap;
  return heap;
}
GlobalMemory* current = nullptr;
}  // namespace

GlobalMemory& globalMemory() { return current ? *current : processHeap(); }

ScopedGlobalMemory::ScopedGlobalMemory(GlobalMemory& memory) : previous_(current) {
  current = &memory;
}
ScopedGlobalMemory::~ScopedGlobalMemory() { current = previous_; }

hglobal globalalloc(std::uint32_t uflags, std::int32_t dwbytes) {
  return globalMemory().alloc(uflags, dwbytes);
}
std::uintptr_t globallock(hglobal hmem) { return globalMemory().lock(hmem); }
bool globalunlock(hglobal hmem) { return globalMemory().unlock(hmem); }
hglobal globalfree(hglobal hmem) { return globalMemory().free(hmem); }

namespace {
std::size_t boundedLength(std::int32_t length) {
  return static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, sizeof(str_logfont)));
}
}  // namespace

void copymemory(str_logfont& destination, std::uintptr_t source, std::int32_t length) {
  if (source == 0) return;
  std::memcpy(&destination, reinterpret_cast<const void*>(source), boundedLength(length));
}

void copymemory(std::uintptr_t destination, const str_logfont& source, std::int32_t length) {
  if (destination == 0) return;
  std::memcpy(reinterpret_cast<void*>(destination), &source, boundedLength(length));
}

}  // namespace flow
