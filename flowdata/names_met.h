#pragma once
// Names seen so far, each answered "first time" once: the names kept in the order met, with a
// flat table of positions over them (flowdata/name_table.h), so that a drawing of many
// thousand connectors costs a look-up in one slot array per name, not a heap node each.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "flowdata/name_table.h"

namespace flow {

class NamesMet {
 public:
  // True when `name` was not met before.
  bool first_time(std::string name) {
    const std::size_t position = names_.size();
    const auto name_of = [this](std::size_t at) -> std::string_view { return names_[at]; };
    if (table_.insert(name, position, name_of) != position) return false;
    names_.push_back(std::move(name));
    return true;
  }

 private:
  std::vector<std::string> names_;
  NameTable table_;
};

}  // namespace flow
