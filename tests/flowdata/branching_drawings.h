#pragma once
// Drawings whose number of paths, and with it the number of level entries, grows fast: the
// flow-data tests, the GUI test of 解析数据 and the flow-data benchmark build them alike.

#include <string>

#include "tests/flowdata/drawing_builder.h"

namespace flow::testing {

inline std::string ladder_block(int i) { return "r_" + std::to_string(i); }

// r_(first) .. r_(first + n - 1), each joined to the next two, with connectors numbered from
// `first`: the number of paths grows like the Fibonacci numbers (r_k is reached Fibonacci(k)
// times from r_1).
inline void ladder(DrawingBuilder& draw, int n, int first = 1) {
  const int last = first + n - 1;
  for (int i = first; i <= last; ++i) draw.shape(ladder_block(i), "任务");
  int line = first - 1;
  for (int i = first; i <= last; ++i)
    for (int j : {i + 1, i + 2})
      if (j <= last) draw.connector(++line, ladder_block(i), ladder_block(j));
}

// r_1 .. r_n, each joined to every later one: 2^(k-2) paths reach r_k.
inline void complete(DrawingBuilder& draw, int n) {
  for (int i = 1; i <= n; ++i) draw.shape(ladder_block(i));
  int line = 0;
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) draw.connector(++line, ladder_block(i), ladder_block(j));
}

// r_1 -> r_2 -> ... -> r_n: one level entry per block.
inline void chain(DrawingBuilder& draw, int n) {
  for (int i = 1; i <= n; ++i) draw.shape(ladder_block(i));
  for (int i = 1; i < n; ++i) draw.connector(i, ladder_block(i), ladder_block(i + 1));
}

}  // namespace flow::testing
