#pragma once
// Items ordered by a stacking key, back to front, as an intrusive doubly linked list.
//
// Bringing an item to the front gives it a key above all others and sending it back a key
// below all others, so the list stays sorted by relinking the item at one end: O(1)
// whatever the number of items, and touching only the item and its two neighbours. Keys
// that arrive out of order (a drawing file gives each object its saved key) are sorted
// once, when the order is next read. Items carry `stack_prev`, `stack_next` and
// `object.stack_key`.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

template <typename Item>
class StackIndex {
 public:
  // Adds `item` under `item->object().stack_key`, which must not be in use.
  void Add(Item* item) {
    ++version_;
    std::int64_t key = item->object().stack_key;
    if (!back_ || key < back_->object().stack_key) {
      LinkAtBack(item);
    } else if (key > front_->object().stack_key || !LinkNearBack(item)) {
      if (key < front_->object().stack_key) sorted_ = false;
      LinkAtFront(item);
    }
    ++size_;
  }

  // Adds `item` under its key, looking for its place from `near`, an item of the list: a key
  // close to that of `near` takes a few steps wherever it lies. (Add would leave a key in the
  // middle of the order to be sorted on the next read.)
  void AddNear(Item* item, Item* near) {
    ++version_;
    const std::int64_t key = item->object().stack_key;
    if (!sorted_ || !back_ || key < back_->object().stack_key || key > front_->object().stack_key) {
      Add(item);
      return;
    }
    Item* before = near;  // the item that will be behind `item`
    for (int steps = 0; before && before->object().stack_key > key; ++steps) {
      if (steps == kNearSteps) return Add(item);
      before = before->stack_prev;
    }
    for (int steps = 0; before && before->stack_next && before->stack_next->object().stack_key < key;
         ++steps) {
      if (steps == kNearSteps) return Add(item);
      before = before->stack_next;
    }
    if (!before) {
      LinkAtBack(item);
    } else if (!before->stack_next) {
      LinkAtFront(item);
    } else {
      item->stack_prev = before;
      item->stack_next = before->stack_next;
      before->stack_next->stack_prev = item;
      before->stack_next = item;
    }
    ++size_;
  }

  void Remove(Item* item) {
    ++version_;
    Unlink(item);
    --size_;
  }

  // Moves `item` to `key`. A key above (below) all others keeps the order sorted; any other
  // key is sorted on the next read.
  void Rekey(Item* item, std::int64_t key) {
    Remove(item);
    item->object().stack_key = key;
    Add(item);
  }

  // Moves `item` to lie directly below `anchor` under `key`, which must lie strictly between
  // the keys of the item then below `anchor` and of `anchor`: the order stays sorted.
  void MoveBelow(Item* item, Item* anchor, std::int64_t key) {
    ++version_;
    Unlink(item);
    item->object().stack_key = key;
    item->stack_next = anchor;
    item->stack_prev = anchor->stack_prev;
    (anchor->stack_prev ? anchor->stack_prev->stack_next : back_) = item;
    anchor->stack_prev = item;
  }

  // Gives `item` the key `key`, which must lie strictly between the keys of the items now
  // below and above it: its place in the order stays.
  void SetKeyInPlace(Item* item, std::int64_t key) {
    ++version_;
    item->object().stack_key = key;
  }

  std::size_t size() const { return size_; }
  // The item directly below `item` (null at the back).
  static const Item* Below(const Item* item) { return item->stack_prev; }
  // Counts every change of the order, so that a record of the order can tell it is still true.
  std::uint64_t version() const { return version_; }
  // Whether the links are in key order now (keys given out of order are sorted when read).
  bool sorted() const { return sorted_; }

  template <typename Visit>  // Visit(const Item&) -> bool (false stops)
  void BackToFront(Visit visit) const {
    Normalize();
    for (const Item* item = back_; item; item = item->stack_next)
      if (!visit(*item)) return;
  }
  template <typename Visit>
  void FrontToBack(Visit visit) const {
    Normalize();
    for (const Item* item = front_; item; item = item->stack_prev)
      if (!visit(*item)) return;
  }

 private:
  void LinkAtFront(Item* item) const {
    item->stack_prev = front_;
    item->stack_next = nullptr;
    (front_ ? front_->stack_next : back_) = item;
    front_ = item;
  }
  void LinkAtBack(Item* item) const {
    item->stack_next = back_;
    item->stack_prev = nullptr;
    (back_ ? back_->stack_prev : front_) = item;
    back_ = item;
  }
  // Links `item` in its place among the few rearmost items (the layout's own objects live
  // there); false when that place is further in.
  bool LinkNearBack(Item* item) {
    std::int64_t key = item->object().stack_key;
    Item* before = back_;  // the item that will be behind `item`
    for (int steps = 0; steps < 8; ++steps) {
      Item* next = before->stack_next;
      if (!next) return false;
      if (key < next->object().stack_key) {
        item->stack_prev = before;
        item->stack_next = next;
        before->stack_next = item;
        next->stack_prev = item;
        return true;
      }
      before = next;
    }
    return false;
  }

  void Unlink(Item* item) {
    (item->stack_prev ? item->stack_prev->stack_next : back_) = item->stack_next;
    (item->stack_next ? item->stack_next->stack_prev : front_) = item->stack_prev;
    item->stack_prev = item->stack_next = nullptr;
  }

  void Normalize() const {
    if (sorted_) return;
    ++version_;
    std::vector<Item*> items;
    items.reserve(size_);
    for (Item* item = back_; item; item = item->stack_next) items.push_back(item);
    std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
      return a->object().stack_key < b->object().stack_key;
    });
    front_ = back_ = nullptr;
    for (Item* item : items) LinkAtFront(item);
    sorted_ = true;
  }

  static constexpr int kNearSteps = 256;

  mutable Item* back_ = nullptr;   // first painted
  mutable Item* front_ = nullptr;  // last painted, first hit
  mutable bool sorted_ = true;
  std::size_t size_ = 0;
  mutable std::uint64_t version_ = 0;
};

}  // namespace engine
