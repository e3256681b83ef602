// Bringing many objects to the front in one call, moving only those that need it.
//
// A run of bring-to-front calls leaves the objects not named in their order, and the named
// ones above all of them in the order of their last call. When the names that come first are
// already the topmost objects in that order (as when a redraw brings every text object to the
// front again and they are still there from the last redraw), only the rest need to move:
// moving the last names L[j..] to the front gives the same order as moving all of them, as
// long as L[0..j) are the topmost objects once L[j..] are set aside. The walk below finds the
// smallest such j from the front of the stacking order. The objects that stay keep their
// keys; the order is the one the calls would give.

#include "engine/document.h"

namespace engine {

int Document::BringToFront(const std::vector<std::string_view>& names) {
  if (++batchSerial_ == 0) batchSerial_ = 1;
  // Each object at its last call only; an unknown name is no call.
  std::vector<Entry*> order;
  order.reserve(names.size());
  bool layoutNamed = false;
  for (std::string_view name : names) {
    Entry* entry = FindEntry(name);
    if (!entry) continue;
    if (entry->batch_mark == batchSerial_) order[entry->batch_index] = nullptr;
    entry->batch_mark = batchSerial_;
    entry->batch_index = static_cast<std::uint32_t>(order.size());
    order.push_back(entry);
    layoutNamed |= entry->layout;
  }
  std::erase(order, nullptr);
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->batch_index = static_cast<std::uint32_t>(i);

  // The layout's own objects have a front of their own: such calls are all made one by one.
  std::size_t first = 0;
  if (!layoutNamed && !order.empty()) {
    std::int64_t expected = static_cast<std::int64_t>(order.size()) - 1;
    std::size_t tail = order.size();  // the names from here on move
    byStack_.FrontToBack([&](const Entry& entry) {
      if (entry.batch_mark != batchSerial_) return false;  // an object not named: stop
      const auto index = static_cast<std::int64_t>(entry.batch_index);
      if (index == expected) {
        --expected;
      } else if (index < expected) {
        // Named before the ones seen above it: those go to the tail, this one starts again.
        tail = static_cast<std::size_t>(index) + 1;
        expected = index - 1;
      }
      // A name above `expected` is one of the tail, which moves anyway.
      return expected >= 0;
    });
    first = expected < 0 ? tail : 0;
  }
  for (std::size_t i = first; i < order.size(); ++i) RestackToEnd(*order[i], true, 0);
  return static_cast<int>(order.size() - first);
}

}  // namespace engine
