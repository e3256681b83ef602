#pragma once
// Movable global memory blocks, as the font dialog's record exchange uses them: a block is
// allocated, locked to get its address, filled and read by byte copies, unlocked and freed.
//
// The functions below go to one process-wide allocator. By default it is a heap of our own;
// a test installs another one with ScopedGlobalMemory to make an allocation or a lock fail
// and to count what was called.

#include <cstdint>
#include <map>
#include <memory>

namespace flow {

struct str_logfont;

using hglobal = std::uintptr_t;  // handle of a block; 0 is no block

constexpr std::uint32_t gmem_fixed = 0;
constexpr std::uint32_t gmem_moveable = 2;
constexpr std::uint32_t gmem_zeroinit = 0x40;

class GlobalMemory {
 public:
  virtual ~GlobalMemory() = default;
  // A new block of `bytes` bytes; 0 when it cannot be had.
  virtual hglobal alloc(std::uint32_t flags, std::int32_t bytes) = 0;
  // The address of the block, counting one more lock; 0 for an unknown handle or a failure.
  virtual std::uintptr_t lock(hglobal block) = 0;
  // Counts one lock less; answers true while the block is still locked.
  virtual bool unlock(hglobal block) = 0;
  // Releases the block; answers 0 on success and the handle itself for an unknown handle.
  virtual hglobal free(hglobal block) = 0;
};

// The default allocator: zero-filled blocks on the heap, keyed by handle.
class HeapGlobalMemory : public GlobalMemory {
 public:
  hglobal alloc(std::uint32_t flags, std::int32_t bytes) override;
  std::uintptr_t lock(hglobal block) override;
  bool unlock(hglobal block) override;
  hglobal free(hglobal block) override;

  // Blocks allocated and not yet freed.
  std::size_t liveBlocks() const { return blocks_.size(); }
  // Current lock count of a block (0 for an unknown handle).
  int lockCount(hglobal block) const;

 private:
  struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    std::int32_t size = 0;
    int locks = 0;
  };
  std::map<hglobal, Block> blocks_;
  hglobal next_ = 0x1000;
};

// The allocator the functions below use.
GlobalMemory& globalMemory();

// Installs `memory` as the allocator until the scope ends.
class ScopedGlobalMemory {
 public:
  explicit ScopedGlobalMemory(GlobalMemory& memory);
  ~ScopedGlobalMemory();
  ScopedGlobalMemory(const ScopedGlobalMemory&) = delete;
  ScopedGlobalMemory& operator=(const ScopedGlobalMemory&) = delete;

 private:
  GlobalMemory* previous_;
};

hglobal globalalloc(std::uint32_t uflags, std::int32_t dwbytes);
std::uintptr_t globallock(hglobal hmem);
bool globalunlock(hglobal hmem);
hglobal globalfree(hglobal hmem);

// Byte copies between a font record and a block address. At most the record's own size is
// copied, whatever `length` asks for, so a wrong length cannot run past the record.
void copymemory(str_logfont& destination, std::uintptr_t source, std::int32_t length);
void copymemory(std::uintptr_t destination, const str_logfont& source, std::int32_t length);

}  // namespace flow
