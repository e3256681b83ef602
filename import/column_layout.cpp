#include "import/column_layout.h"

#include <algorithm>

namespace flow {
namespace {

constexpr long long kColumnGap = 300;  // window units: 75 pixels
constexpr long long kRowGap = 200;

using Links = std::vector<std::vector<std::size_t>>;

// Which links run back round a loop: those a walk in depth, from the blocks nothing leads to
// and then from any left, finds going back to a block still on its way. The walk keeps its
// own stack: a chain of any length is walked.
std::vector<std::vector<bool>> back_links(const Links& out, const std::vector<std::size_t>& into_count) {
  const std::size_t n = out.size();
  std::vector<std::vector<bool>> back(n);
  for (std::size_t i = 0; i < n; ++i) back[i].assign(out[i].size(), false);
  enum State : unsigned char { Unseen, OnWay, Done };
  std::vector<State> state(n, Unseen);
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < n; ++i)
    if (into_count[i] == 0) order.push_back(i);
  for (std::size_t i = 0; i < n; ++i) order.push_back(i);
  for (std::size_t root : order) {
    if (state[root] != Unseen) continue;
    std::vector<std::pair<std::size_t, std::size_t>> stack{{root, 0}};  // block, next link
    state[root] = OnWay;
    while (!stack.empty()) {
      auto& [block, next] = stack.back();
      if (next == out[block].size()) {
        state[block] = Done;
        stack.pop_back();
        continue;
      }
      const std::size_t link = next++;
      const std::size_t to = out[block][link];
      if (state[to] == OnWay) {
        back[block][link] = true;
      } else if (state[to] == Unseen) {
        state[to] = OnWay;
        stack.push_back({to, 0});
      }
    }
  }
  return back;
}

// Each block's column: one past the farthest block before it, over the links forward only.
std::vector<std::size_t> columns(const Links& out, const std::vector<std::vector<bool>>& back) {
  const std::size_t n = out.size();
  std::vector<std::size_t> column(n, 0), waiting(n, 0), ready;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t l = 0; l < out[i].size(); ++l)
      if (!back[i][l]) ++waiting[out[i][l]];
  for (std::size_t i = 0; i < n; ++i)
    if (waiting[i] == 0) ready.push_back(i);
  for (std::size_t k = 0; k < ready.size(); ++k) {
    const std::size_t block = ready[k];
    for (std::size_t l = 0; l < out[block].size(); ++l) {
      if (back[block][l]) continue;
      const std::size_t to = out[block][l];
      column[to] = std::max(column[to], column[block] + 1);
      if (--waiting[to] == 0) ready.push_back(to);
    }
  }
  return column;
}

}  // namespace

std::vector<engine::Box> boxes_in_columns(const std::vector<BlockSize>& blocks,
                                          const std::vector<std::pair<std::size_t, std::size_t>>& links,
                                          long long left, long long top) {
  const std::size_t n = blocks.size();
  Links out(n);
  std::vector<std::size_t> into_count(n, 0);
  for (const auto& [from, to] : links) {
    if (from >= n || to >= n || from == to) continue;
    out[from].push_back(to);
    ++into_count[to];
  }
  const std::vector<std::size_t> column = columns(out, back_links(out, into_count));
  const std::size_t column_count = n == 0 ? 0 : *std::max_element(column.begin(), column.end()) + 1;
  std::vector<long long> width(column_count, 0), x(column_count, left), y(column_count, top);
  for (std::size_t i = 0; i < n; ++i) width[column[i]] = std::max(width[column[i]], blocks[i].width);
  for (std::size_t c = 1; c < column_count; ++c) x[c] = x[c - 1] + width[c - 1] + kColumnGap;
  std::vector<engine::Box> boxes(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t c = column[i];
    // Centred in its column, so that blocks joined across the columns face each other.
    boxes[i] = engine::Box::OfSize(x[c] + (width[c] - blocks[i].width) / 2, y[c], blocks[i].width,
                                   blocks[i].height);
    y[c] += blocks[i].height + kRowGap;
  }
  return boxes;
}

}  // namespace flow
