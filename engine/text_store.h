#pragma once
// Where the texts of a drawing's objects are kept (engine/text.h): packed one after another in
// large blocks, each distinct text once.
//
// Texts are shared (Intern): a text is looked up by its bytes and kept as long as the store,
// so no object owns one and copying an object costs nothing. Names are the exception (Own):
// every object has its own, which goes back to the store for the next name of its length when
// the object is freed, so the store does not grow with the handles and grid lines the
// designer makes and removes all the time. The texts of other values that are no longer used
// stay until the store goes; they are what was typed into the drawing, and small beside it.
//
// One thread uses a store at a time.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text.h"

namespace engine {

class TextStore {
 public:
  TextStore() = default;
  // A store whose blocks stay under `largestBlock` bytes (see ObjectPool's).
  explicit TextStore(std::size_t largestBlock) : largestBlock_(largestBlock) {}
  ~TextStore();
  TextStore(const TextStore&) = delete;
  TextStore& operator=(const TextStore&) = delete;

  // The shared text with these bytes (the empty text for none).
  Text Intern(std::string_view bytes);
  // A text of its own, for a name.
  Text Own(std::string_view bytes);
  // A name given back (made by Own).
  void Release(Text name);


  // The bytes of the texts in use (freed names and the unused end of the last block left out),
  // its lookup table included.
  std::size_t Bytes() const;

 private:
  // Records are 4-byte units: a 32-bit length and the bytes.
  static constexpr std::size_t kUnit = 4;
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  // Names are at most 256 bytes: their records, in units, have free lists by size.
  static constexpr std::size_t kMostListedUnits = 65;

  static std::size_t UnitsFor(std::size_t bytes) { return (4 + bytes + kUnit - 1) / kUnit; }
  char* Allocate(std::size_t units);
  Text Write(char* record, std::string_view bytes);
  static std::uint64_t Hash(std::string_view bytes);
  void GrowTable();

  struct Block {
    char* data;
    std::size_t bytes;
  };
  std::vector<Block> blocks_;
  std::size_t largestBlock_ = std::size_t{2} << 20;
  std::size_t used_ = 0;  // bytes handed out of the last block
  std::size_t usedBytes_ = 0;  // of texts in use
  // Freed names by size in units: each free record holds the next one's address.
  char* free_[kMostListedUnits + 1] = {};
  // Open addressing over the shared texts: the record's address with the hash's top bits
  // above the 48 an address takes; 0 for a free slot.
  std::vector<std::uint64_t> table_;
  std::size_t tableUsed_ = 0;
};

}  // namespace engine
