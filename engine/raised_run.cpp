// Raising the objects of one type in creation order (Document::RaiseInCreationOrder). The
// result must be what bringing `before`, then each object of the type in creation order but
// those of `after`, then `after` to the front one at a time gives:
//
//   the rest, in its order  +  before  +  the type's objects in creation order  +  after
//
// Done that way it moves every object of the type. After one raise, though, those objects lie
// in one run at the top and only a few objects have come over them since (engine/raised_run.h),
// so the same order is reached by moving those few: the ones of other types, and `before`, to
// just below the run; the type's ones back to their place in it; `after` to the front.

#include <algorithm>

#include "engine/document.h"
#include "engine/journal.h"

namespace engine {
namespace {

template <typename Entry>
bool Holds(const std::vector<Entry*>& entries, const Entry* entry) {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

template <typename Entry>
bool HasRepeats(const std::vector<Entry*>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (std::find(entries.begin() + i + 1, entries.end(), entries[i]) != entries.end()) return true;
  return false;
}

}  // namespace

bool Document::MoveAllBelow(const std::vector<Entry*>& items, Entry& anchor) {
  if (items.empty()) return true;
  // What the items will lie on: the nearest object below the anchor that is not one of them.
  const Entry* floor = StackIndex<Entry>::Below(&anchor);
  while (floor && Holds(items, floor)) floor = StackIndex<Entry>::Below(floor);
  const std::int64_t top = anchor.object().stack_key;
  const std::int64_t bottom =
      floor ? floor->object().stack_key
            : top - kKeyStep * static_cast<std::int64_t>(items.size() + 1);
  const std::int64_t step = (top - bottom) / static_cast<std::int64_t>(items.size() + 1);
  if (step < 1) return false;
  std::int64_t key = bottom;
  for (Entry* item : items) {
    key += step;
    if (journal_) journal_->BeforeRestack(*item);
    byStack_.MoveBelow(item, &anchor, key);
    Emit(Change::Kind::Restacked, &item->object(), 0);
  }
  return true;
}

void Document::RaiseEveryObject(ObjectType type, const std::vector<Entry*>& before,
                                const std::vector<Entry*>& after) {
  for (Entry* entry : before) MoveToEnd(*entry, true, 0);
  Entry* low = nullptr;
  bool layoutOfType = false;
  for (Entry* entry : creation_) {
    if (!entry || entry->object().type != type || Holds(after, entry)) continue;
    MoveToEnd(*entry, true, 0);
    if (!low) low = entry;
    layoutOfType |= entry->layout;
  }
  for (Entry* entry : after) MoveToEnd(*entry, true, 0);
  // What lies above the run: `after`, each where its last move put it.
  std::vector<Entry*> above;
  for (auto it = after.rbegin(); it != after.rend(); ++it)
    if (!Holds(above, *it)) above.insert(above.begin(), *it);
  // A layout object stays behind everything: the type's objects then lie in no single run.
  raised_.Start(type, layoutOfType ? nullptr : low, std::move(above), byStack_);
}

bool Document::RaiseFromRecord(ObjectType type, const std::vector<Entry*>& before,
                               const std::vector<Entry*>& after) {
  if (!raised_.Holds(byStack_, type)) return false;
  Entry* low = raised_.low();
  // The few cases the record does not cover are left to the whole walk.
  if (HasRepeats(before) || HasRepeats(after)) return false;
  // Objects at the bottom of the run that are raised on their own leave it for the top: the
  // run then starts at the next of its objects (moving a block whose caption was created
  // first, just after another block moved, is this case).
  while (Holds(after, low)) {
    Entry* up = low->stack_next;
    if (!up || up->object().type != type || Holds(raised_.above(), up)) return false;
    low = up;
  }
  for (const Entry* entry : before)
    if (entry->object().type == type || entry->layout || Holds(after, entry)) return false;
  for (const Entry* entry : after)
    if (entry->layout) return false;
  const std::vector<Entry*> above = raised_.above();

  // Below the run: what came over it and is of another type (unless raised again), then
  // `before`, in that order.
  std::vector<Entry*> below;
  for (Entry* entry : above)
    if (entry->object().type != type && !Holds(before, entry) && !Holds(after, entry))
      below.push_back(entry);
  below.insert(below.end(), before.begin(), before.end());
  if (!MoveAllBelow(below, *low)) return false;

  // The type's objects that came over the run go back to their place in it, the latest created
  // first, each just below the next of the run in creation order; those created after every
  // object of the run go on top of it.
  std::vector<Entry*> out;  // of the type, and not (or not yet) in the run
  for (Entry* entry : above)
    if (entry->object().type == type) out.push_back(entry);
  out.insert(out.end(), after.begin(), after.end());
  std::vector<Entry*> returning;
  for (Entry* entry : above)
    if (entry->object().type == type && !Holds(after, entry)) returning.push_back(entry);
  std::sort(returning.begin(), returning.end(), [](const Entry* a, const Entry* b) {
    return a->creation_slot > b->creation_slot;
  });
  std::vector<Entry*> newest;
  for (Entry* entry : returning) {
    Entry* next = nullptr;
    for (std::size_t slot = entry->creation_slot + 1; slot < creation_.size() && !next; ++slot) {
      Entry* candidate = creation_[slot];
      if (candidate && candidate->object().type == type && !Holds(out, candidate)) next = candidate;
    }
    if (!next) {
      // Still out: an earlier one cannot lie below it while it waits above.
      newest.push_back(entry);
      continue;
    }
    if (!MoveAllBelow({entry}, *next)) return false;
    std::erase(out, entry);
    if (next == low) low = entry;
  }
  std::reverse(newest.begin(), newest.end());  // in creation order
  for (Entry* entry : newest) MoveToEnd(*entry, true, 0);
  for (Entry* entry : after) MoveToEnd(*entry, true, 0);
  raised_.Start(type, low, after, byStack_);
  return true;
}

}  // namespace engine
