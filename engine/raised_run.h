#pragma once
// What raising the objects of one type in creation order left behind, while it stays true:
// those objects lie in one run at the top of the stacking order, in creation order, and above
// the run lie only a few objects that were created or brought to the front since. The next
// raise then moves just those few (and the objects that must end up below the run) instead of
// every object of the type.
//
// The record follows the document's own creations, restacks and destructions; any other
// change of the order (a drawing file's keys, an undo) shows in the order's version and ends
// the record, and the next raise walks every object again.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/object.h"

namespace engine {

template <typename Entry, typename Stack>
class RaisedRun {
 public:
  // Objects above the run beyond which a record is not worth keeping.
  static constexpr std::size_t kMostAbove = 64;

  // Whether the record holds for the order as it is now, for objects of `type`.
  bool Holds(const Stack& stack, ObjectType type) const {
    return valid_ && type_ == type && version_ == stack.version();
  }
  bool Holds(const Stack& stack) const { return valid_ && version_ == stack.version(); }

  void Forget() { valid_ = false; }

  // After a raise: the run starts at `low`; `above` lie over it, bottom to top.
  void Start(ObjectType type, Entry* low, std::vector<Entry*> above, const Stack& stack) {
    valid_ = low != nullptr && stack.sorted();
    type_ = type;
    low_ = low;
    above_ = std::move(above);
    version_ = stack.version();
  }

  // The document's own changes, each told with whether the record held before it.
  void Created(Entry& entry, bool held, const Stack& stack) {
    if (!held) return Forget();
    Top(entry, stack);
  }
  void Destroyed(Entry& entry, bool held, const Stack& stack) {
    if (!held || &entry == low_) return Forget();
    Drop(entry);
    version_ = stack.version();
  }
  void Moved(Entry& entry, bool toFront, bool held, const Stack& stack) {
    // The run's own objects leave it only upwards: one sent to the back breaks it.
    if (!held || &entry == low_ || entry.layout || (!toFront && entry.object().type == type_))
      return Forget();
    if (toFront) return Top(entry, stack);
    Drop(entry);
    version_ = stack.version();
  }

  // The run's lowest object is about to be brought to the front: from then on the run starts
  // at `up`, the object above it, when that is one of the run.
  void LowLeaves(Entry* up) {
    if (up && up->object().type == type_ && std::find(above_.begin(), above_.end(), up) == above_.end()) {
      low_ = up;
    } else {
      Forget();
    }
  }

  Entry* low() const { return low_; }
  void set_low(Entry* low) { low_ = low; }
  const std::vector<Entry*>& above() const { return above_; }
  ObjectType type() const { return type_; }

 private:
  void Top(Entry& entry, const Stack& stack) {
    Drop(entry);
    above_.push_back(&entry);
    if (above_.size() > kMostAbove) return Forget();
    version_ = stack.version();
  }
  void Drop(Entry& entry) { std::erase(above_, &entry); }

  bool valid_ = false;
  ObjectType type_ = ObjectType::Text;
  Entry* low_ = nullptr;
  std::vector<Entry*> above_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
