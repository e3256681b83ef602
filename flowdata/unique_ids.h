#pragma once
// The ids of one XML document: each is given out once, whatever the names they are made from
// (a block named "oval_1_di" must not take the id of the diagram shape of "oval_1").

#include <string>
#include <string_view>
#include <unordered_set>

namespace flow {

class UniqueIds {
 public:
  // `wanted` when no id given out so far is that; else `wanted` followed by the first of
  // "_2", "_3", … that is free.
  std::string take(std::string wanted) {
    if (taken_.insert(wanted).second) return wanted;
    for (unsigned n = 2;; ++n) {
      std::string numbered = wanted + "_" + std::to_string(n);
      if (taken_.insert(numbered).second) return numbered;
    }
  }
  void reserve(std::size_t count) { taken_.reserve(count); }

 private:
  std::unordered_set<std::string> taken_;
};

}  // namespace flow
