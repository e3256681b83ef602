#pragma once
// The looks of a drawing's objects (engine/style.h), each distinct look once: an object holds
// a pointer to the look it has, which stays where it is as long as the store. Looks are few
// (a drawing's blocks, captions and connectors each share a handful), so the store keeps every
// look it was asked for until it goes, like the texts of a text store.
//
// One thread uses a store at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/style.h"

namespace engine {

class TextStore;

class StyleStore {
 public:
  StyleStore() = default;
  StyleStore(const StyleStore&) = delete;
  StyleStore& operator=(const StyleStore&) = delete;

  // The shared look equal to `look`, whose font name must be a text of this store's owner
  // (or a constant).
  const Style* Intern(const Style& look);
  std::size_t Bytes() const;

 private:
  static std::uint64_t Hash(const Style& look);
  void GrowTable();

  static constexpr std::size_t kLooksPerBlock = 64;
  std::vector<std::unique_ptr<Style[]>> blocks_;
  std::size_t used_ = kLooksPerBlock;  // looks taken from the last block
  std::vector<const Style*> table_;
  std::size_t tableUsed_ = 0;
};

}  // namespace engine
