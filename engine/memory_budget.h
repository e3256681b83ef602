#pragma once
// How much more memory the process may take, and whether it has taken it: the guard that
// lets a drawing file of any size open as long as the machine can hold it, and stops a file
// made to exhaust memory before it does.
//
// The budget is what the machine has free (available memory and swap) when it is taken,
// within the process's own limits (address space, data), less a reserve for the work that
// follows. What the process has taken is what its allocations hold (freed memory it keeps
// for reuse counts as free) or, where more, what the system counts against its limits.

#include <cstdint>

namespace engine {

class MemoryBudget {
 public:
  // The budget from now on, as the system tells it.
  static MemoryBudget FromSystem();
  // A budget of `bytes` from now on, whatever the machine has (for callers with a smaller
  // one of their own).
  static MemoryBudget Of(std::uint64_t bytes);

  // Whether the process has grown past the budget since it was taken.
  bool Exceeded() const;
  // The bytes allowed.
  std::uint64_t Allowed() const { return allowed_; }

 private:
  struct Usage {
    std::uint64_t data = 0;     // private writable memory (heap, anonymous mappings)
    std::uint64_t address = 0;  // address space
    std::uint64_t held = 0;     // what the allocations of the program hold
  };
  // `withHeap`: also what the allocations hold (a walk of the heap); else `held` is 0.
  static Usage Now(bool withHeap = true);

  Usage start_;
  std::uint64_t allowed_ = 0;          // growth of private memory
  std::uint64_t allowedAddress_ = 0;   // growth of the address space
};

}  // namespace engine
