#pragma once
// The names of the blocks of the benchmarks' large drawings: the kinds in turn, text blocks
// among them.

#include <string>

namespace flow::bench {

inline std::string block_name(int i) {
  switch (i % 5) {
    case 0: return "oval_" + std::to_string(i + 1);
    case 1: return "rr_" + std::to_string(i + 1);
    case 2: return "r_" + std::to_string(i + 1);
    case 3: return "text_" + std::to_string(i + 1);
    default: return "r_" + std::to_string(i + 1);
  }
}

}  // namespace flow::bench
