#pragma once
// Storage for a document's entries: items stay where they were made (the view keeps
// pointers to objects), and a large drawing's items lie packed in a few big blocks, in huge
// pages where the system offers them (see large_blocks.h), instead of one heap allocation
// each. Freed cells are reused by the next New.

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "engine/large_blocks.h"

namespace engine {

template <typename T>
class ObjectPool {
 public:
  ObjectPool() = default;
  // A pool whose blocks stay under `largestBlock` bytes: one that lives for a moment (a
  // reader's) takes its memory from the heap, where the next one finds it again, rather than
  // fresh pages the system must clear each time.
  explicit ObjectPool(std::size_t largestBlock) : largestBlock_(largestBlock) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  // Every item must have been deleted by then.
  ~ObjectPool() {
    for (const Block& block : blocks_) FreeBlock(block.cells, block.bytes);
  }

  T* New() {
    ++live_;
    return new (Take()) T();
  }
  // The bytes of the items in use (not the free cells, nor the unused end of the last block).
  std::size_t Bytes() const { return live_ * sizeof(Cell); }
  void Delete(T* item) {
    --live_;
    item->~T();
    Cell* cell = reinterpret_cast<Cell*>(item);
    cell->next = free_;
    free_ = cell;
  }

 private:
  union Cell {
    Cell* next;  // while free
    alignas(T) unsigned char storage[sizeof(T)];
  };
  struct Block {
    Cell* cells;
    std::size_t count;
    std::size_t bytes;
  };
  static constexpr std::size_t kFirstBlockCells = 32;

  void* Take() {
    if (free_) return std::exchange(free_, free_->next);
    if (blocks_.empty() || used_ == blocks_.back().count) AddBlock();
    return &blocks_.back().cells[used_++];
  }

  // Blocks double from a small first one (most canvases hold a few dozen objects) up to one
  // huge page each (or the pool's largest block).
  void AddBlock() {
    std::size_t count = blocks_.empty() ? kFirstBlockCells : blocks_.back().count * 2;
    std::size_t bytes = count * sizeof(Cell);
    if (bytes >= largestBlock_ / 2) {
      bytes = std::max(largestBlock_, sizeof(Cell));
      count = bytes / sizeof(Cell);
    }
    auto* cells = static_cast<Cell*>(AllocateBlock(bytes));
    blocks_.push_back({cells, count, bytes});
    used_ = 0;
  }

  std::vector<Block> blocks_;
  std::size_t largestBlock_ = kHugePageBytes;
  std::size_t used_ = 0;  // cells handed out from the last block
  std::size_t live_ = 0;  // items not deleted
  Cell* free_ = nullptr;
};

}  // namespace engine
