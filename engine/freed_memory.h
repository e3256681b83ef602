#pragma once
// Hands the memory a dropped drawing held back to the system. The allocator keeps what is
// freed for the next allocation, so without this a designer that opened a large drawing and
// then another goes on holding the first one's pages for as long as it runs.

namespace engine {

void ReturnFreedMemory();

}  // namespace engine
