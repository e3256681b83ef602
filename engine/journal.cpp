#include "engine/journal.h"

#include <utility>

namespace engine {
namespace {

constexpr std::uint64_t kKindMask = 7;
// Notes of a step kept in a table that is cleared rather than made anew.
constexpr std::size_t kManyNotes = 256;

// The properties whose values are texts; the others are numbers (switches and the band too).
bool HoldsText(PropId id) {
  return id == PropId::Tag || id == PropId::Text || id == PropId::Filename || id == PropId::FontFace ||
         id == PropId::Label;
}

std::uint64_t PropBit(PropId id) { return std::uint64_t{1} << static_cast<unsigned>(id); }

// A number and its property in one word: every numeric property fits in 56 bits.
std::uint64_t PackNumber(std::int64_t value, PropId id) {
  return static_cast<std::uint64_t>(value) << 8 | static_cast<std::uint64_t>(id);
}
std::int64_t UnpackNumber(std::uint64_t word) { return static_cast<std::int64_t>(word) >> 8; }
PropId UnpackProp(std::uint64_t word) { return static_cast<PropId>(word & 0xFF); }

std::size_t HeapBytes(const std::string& text) {
  // Short texts live inside the string itself.
  return text.capacity() > 15 ? text.capacity() + 1 : 0;
}


}  // namespace

const Journal::Entry* Journal::PermanentBehind(const Entry& entry) {
  const Entry* behind = entry.stack_prev;
  for (int steps = 0; behind && behind->transient; ++steps) {
    if (steps == 64) return nullptr;
    behind = behind->stack_prev;
  }
  return behind;
}

Journal::~Journal() { Clear(); }

void Journal::Attach(Document* document) {
  Clear();
  covered_.clear();
  if (document_) document_->SetJournal(nullptr);
  document_ = document;
  if (document_) document_->SetJournal(this);
}

void Journal::Clear() {
  std::vector<Entry*> freed;
  auto collect = [&](const Step& step, bool creates, bool kills) {
    for (std::size_t at = 0; at < step.words.size();) {
      const std::uint64_t tag = step.words[at];
      const std::uint64_t kind = tag & kKindMask;
      auto* entry = reinterpret_cast<Entry*>(tag & ~kKindMask);
      if (((creates && kind == kCreate) || (kills && kind == kKill)) && entry->life == kKept) {
        entry->life = kFreeing;
        freed.push_back(entry);
      }
      at += RecordWords(kind);
    }
  };
  if (open_) collect(pending_, true, true);
  for (const Step& step : steps_) collect(step, true, true);
  for (Entry* entry : buried_) {
    entry->life = kFreeing;
    freed.push_back(entry);
  }
  buried_.clear();
  Free(freed);
  steps_.clear();
  pending_ = Step{};
  open_ = false;
  cursor_ = 0;
  bytes_ = 0;
  baseId_ = nextId_++;
  savedId_ = baseId_;
}

// ---- Steps ----------------------------------------------------------------------------------

void Journal::BeginStep(std::string_view label) {
  if (depth_++ == 0 || label_.empty()) label_.assign(label);
}

bool Journal::EndStep() {
  if (depth_ == 0) return false;
  if (--depth_ > 0) return false;
  std::string label = std::move(label_);
  label_.clear();
  if (!open_) return false;
  open_ = false;
  pending_.label = std::move(label);
  Finish(pending_);
  bytes_ += pending_.bytes;
  steps_.push_back(std::move(pending_));
  pending_ = Step{};
  cursor_ = steps_.size();
  Trim();
  return true;
}

void Journal::RenameStep(std::string_view label) {
  if (depth_ > 0) label_.assign(label);
}

Journal::Step& Journal::Open() {
  if (!open_) {
    // A new change: the undone steps can no longer be made again.
    DropUndone();
    open_ = true;
    pending_ = Step{};
    pending_.id = nextId_++;
    pending_.words.reserve(4);  // one record of any kind, in one allocation
    notes_.Clear();
  }
  return pending_;
}

std::size_t Journal::StepNotes::Spread(const Entry* entry) {
  std::uint64_t key = reinterpret_cast<std::uint64_t>(entry);
  key ^= key >> 33;
  key *= 0xFF51AFD7ED558CCDull;
  return static_cast<std::size_t>(key ^ (key >> 29));
}

std::uint64_t& Journal::StepNotes::Of(const Entry* entry) {
  if ((taken_.size() + 1) * 2 > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Spread(entry) & mask;
  while (slots_[i].first && slots_[i].first != entry) i = (i + 1) & mask;
  if (!slots_[i].first) {
    slots_[i] = {entry, 0};
    taken_.push_back(i);
  }
  return slots_[i].second;
}

void Journal::StepNotes::Forget(const Entry* entry) {
  // The object keeps its slot, with nothing noted: the place may hold another object soon,
  // which then starts with no notes.
  if (slots_.empty()) return;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Spread(entry) & mask; slots_[i].first; i = (i + 1) & mask)
    if (slots_[i].first == entry) slots_[i].second = 0;
}

void Journal::StepNotes::Grow() {
  std::vector<std::pair<const Entry*, std::uint64_t>> old = std::move(slots_);
  slots_.assign(old.empty() ? 32 : old.size() * 2, {nullptr, 0});
  taken_.clear();
  for (const auto& slot : old)
    if (slot.first) Of(slot.first) = slot.second;
}

void Journal::StepNotes::Clear() {
  // A table grown by a large step is given up: the small steps after it would otherwise
  // carry its size into every look-up's cache misses.
  if (slots_.size() > 4 * kManyNotes && taken_.size() * 8 < slots_.size()) {
    slots_.clear();
    taken_.clear();
    return;
  }
  for (std::size_t i : taken_) slots_[i] = {nullptr, 0};
  taken_.clear();
}

bool Journal::FirstNote(Entry& entry, std::uint64_t note) {
  std::uint64_t& noted = notes_.Of(&entry);
  // An object the step created is taken back whole: nothing else of it needs a record.
  if (noted & (note | kNotedCreated)) return false;
  noted |= note;
  return true;
}

void Journal::Push(Step& step, Kind kind, const Entry& entry,
                   std::initializer_list<std::uint64_t> values) {
  step.words.push_back(reinterpret_cast<std::uint64_t>(&entry) | kind);
  step.words.insert(step.words.end(), values);
}

void Journal::Finish(Step& step) {
  // Room the step will never use is given back, unless it is a few words: copying a small
  // step costs more than the words it would save.
  auto wasteful = [](const auto& v) { return v.capacity() - v.size() > v.size() / 4 + 4; };
  if (wasteful(step.words)) step.words.shrink_to_fit();
  if (wasteful(step.texts)) step.texts.shrink_to_fit();
  std::size_t bytes = sizeof(Step) + HeapBytes(step.label) +
                      step.words.capacity() * sizeof(std::uint64_t) +
                      step.texts.capacity() * sizeof(std::string);
  for (const std::string& text : step.texts) bytes += HeapBytes(text);
  step.bytes = bytes;
}

void Journal::SetLimits(std::size_t maxSteps, std::size_t maxBytes) {
  maxSteps_ = maxSteps > 0 ? maxSteps : 1;
  maxBytes_ = maxBytes;
  Trim();
}

void Journal::Trim() {
  // Only done steps go, oldest first; the newest step stays whatever it costs.
  while (cursor_ > 1 && (steps_.size() > maxSteps_ || Bytes() > maxBytes_)) DropOldest();
}

void Journal::DropOldest() {
  const Step& oldest = steps_.front();
  // What the oldest step destroyed can never come back now.
  std::vector<Entry*> freed;
  for (std::size_t at = 0; at < oldest.words.size();) {
    const std::uint64_t tag = oldest.words[at];
    const std::uint64_t kind = tag & kKindMask;
    auto* entry = reinterpret_cast<Entry*>(tag & ~kKindMask);
    if (kind == kKill && entry->life == kKept) {
      entry->life = kFreeing;
      freed.push_back(entry);
    }
    at += RecordWords(kind);
  }
  Free(freed);
  bytes_ -= oldest.bytes;
  if (savedId_ == baseId_) savedId_ = kNoState;
  baseId_ = oldest.id;
  steps_.pop_front();
  --cursor_;
}

void Journal::DropUndone() {
  if (cursor_ == steps_.size()) return;
  // What the undone steps created exists only for them.
  std::vector<Entry*> freed;
  for (std::size_t i = cursor_; i < steps_.size(); ++i) {
    const Step& step = steps_[i];
    for (std::size_t at = 0; at < step.words.size();) {
      const std::uint64_t tag = step.words[at];
      const std::uint64_t kind = tag & kKindMask;
      auto* entry = reinterpret_cast<Entry*>(tag & ~kKindMask);
      if ((kind == kCreate || kind == kKill) && entry->life == kKept) {
        entry->life = kFreeing;
        freed.push_back(entry);
      }
      at += RecordWords(kind);
    }
    bytes_ -= step.bytes;
  }
  Free(freed);
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(cursor_), steps_.end());
}

void Journal::Free(std::vector<Entry*>& entries) {
  for (Entry* entry : entries) {
    keptBytes_ -= EntryBytes(*entry);
    notes_.Forget(entry);  // the place may hold another object soon
    document_->Purge(*entry);
  }
  entries.clear();
}

// ---- Recording --------------------------------------------------------------------------------

void Journal::BeforeAssign(Entry& entry, PropId id, AssignNote& note) {
  if (!document_ || applying_ || entry.transient) return;
  note.taken = true;
  if (HoldsText(id)) {
    note.text = TextOf(entry.object(), id).str();
  } else {
    note.number = NumberOf(entry.object(), id);
  }
}

void Journal::AfterAssign(Entry& entry, PropId id, AssignNote& note, bool set) {
  if (!note.taken || !set) return;
  const bool text = HoldsText(id);
  auto sameAs = [&](std::int64_t number, const std::string& value) {
    return text ? TextOf(entry.object(), id) == value : NumberOf(entry.object(), id) == number;
  };
  if (paused_ > 0) {
    // A view mark over a drawn object: remember what it covers, until a later mark puts the
    // object's own value back.
    const OverrideKey key{&entry, id};
    auto it = covered_.find(key);
    if (it == covered_.end()) {
      if (sameAs(note.number, note.text)) return;
      covered_.emplace(key, Covered{note.number, std::move(note.text)});
      entry.overridden = true;
    } else if (sameAs(it->second.number, it->second.text)) {
      covered_.erase(it);
    }
    return;
  }
  if (sameAs(note.number, note.text)) return;
  ++revision_;
  // Under a mark, what the step replaces is the object's own value.
  Covered covered;
  if (entry.overridden && TakeCovered(entry, id, covered)) {
    note.number = covered.number;
    note.text = std::move(covered.text);
  }
  Step& step = Open();
  if (!FirstNote(entry, PropBit(id))) return;
  if (text) {
    const std::size_t index = step.texts.size();
    step.texts.push_back(std::move(note.text));
    Push(step, kAssignText, entry, {PackNumber(static_cast<std::int64_t>(index), id)});
  } else {
    Push(step, kAssign, entry, {PackNumber(note.number, id)});
  }
}

void Journal::BeforeRestack(Entry& entry) {
  // A mark moved in the stacking order is not recorded. A drawn object's place in the order
  // is saved with the drawing, whoever moves it: that is recorded even while paused, so that
  // no key a record gives back is taken by a move the history never saw.
  if (!document_ || applying_ || entry.transient) return;
  ++revision_;
  Step& step = Open();
  if (!FirstNote(entry, kNotedRestack)) return;
  Push(step, kRestack, entry,
       {static_cast<std::uint64_t>(entry.object().stack_key),
        reinterpret_cast<std::uint64_t>(PermanentBehind(entry))});
}

void Journal::Created(Entry& entry) {
  if (!document_ || applying_) return;
  if (paused_ > 0) {
    entry.transient = true;
    return;
  }
  ++revision_;
  Step& step = Open();
  notes_.Of(&entry) = kNotedCreated;
  Push(step, kCreate, entry, {0});
}

bool Journal::TakeDestroyed(Entry& entry) {
  if (!document_ || applying_ || entry.transient) return false;
  Uncover(entry);
  if (paused_ > 0) {
    // A drawn object removed by a view mark (grid lines that a file brought): records may
    // still name it, so it is kept until the history is cleared.
    document_->Kill(entry);
    entry.life = kBuried;
    keptBytes_ += EntryBytes(entry);
    buried_.push_back(&entry);
    return true;
  }
  ++revision_;
  Step& step = Open();
  const Entry* behind = PermanentBehind(entry);
  KillKept(entry);
  Push(step, kKill, entry, {reinterpret_cast<std::uint64_t>(behind)});
  return true;
}

void Journal::KillKept(Entry& entry) {
  document_->Kill(entry);
  entry.life = kKept;
  keptBytes_ += EntryBytes(entry);
}

void Journal::Uncover(Entry& entry) {
  if (!entry.overridden) return;
  entry.overridden = false;
  for (int i = 0; i < static_cast<int>(PropId::Count); ++i) {
    const auto id = static_cast<PropId>(i);
    Covered covered;
    if (!TakeCovered(entry, id, covered)) continue;
    ChangeValue(entry, id, [&] {
      if (HoldsText(id)) {
        SetTextOf(entry.object(), id, covered.text, document_->stores_);
      } else {
        SetNumberOf(entry.object(), id, covered.number, document_->stores_);
      }
    });
  }
}

void Journal::ChangeValue(Entry& entry, PropId id, FunctionRef<void()> change) {
  // An object kept out of the drawing changes unseen; one in it changes as an assignment
  // would, so that indexes and listeners follow.
  if (entry.life != kLive) {
    change();
    return;
  }
  document_->ChangeProperty(entry, id, [&] {
    change();
    return true;
  });
}

bool Journal::TakeCovered(Entry& entry, PropId id, Covered& covered) {
  auto it = covered_.find(OverrideKey{&entry, id});
  if (it == covered_.end()) return false;
  covered = std::move(it->second);
  covered_.erase(it);
  return true;
}

// ---- Undo and redo -------------------------------------------------------------------------------

const std::string& Journal::UndoLabel() const {
  static const std::string kNone;
  return CanUndo() ? steps_[cursor_ - 1].label : kNone;
}

const std::string& Journal::RedoLabel() const {
  static const std::string kNone;
  return CanRedo() ? steps_[cursor_].label : kNone;
}

bool Journal::Undo() {
  while (depth_ > 0) EndStep();
  if (!CanUndo()) return false;
  Apply(steps_[cursor_ - 1], true);
  --cursor_;
  ++revision_;
  return true;
}

bool Journal::Redo() {
  while (depth_ > 0) EndStep();
  if (!CanRedo()) return false;
  Apply(steps_[cursor_], false);
  ++cursor_;
  ++revision_;
  return true;
}

void Journal::WithOpenStepUndone(FunctionRef<void()> look) {
  if (!open_) {
    look();
    return;
  }
  peeking_ = true;
  Apply(pending_, true);
  look();
  Apply(pending_, false);
  peeking_ = false;
}

void Journal::Apply(Step& step, bool undo) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < step.words.size(); at += RecordWords(step.words[at] & kKindMask))
    starts.push_back(at);
  applying_ = true;
  if (undo) {
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) ApplyRecord(step, *it, true);
  } else {
    for (std::size_t at : starts) ApplyRecord(step, at, false);
  }
  applying_ = false;
}

void Journal::ApplyRecord(Step& step, std::size_t at, bool undo) {
  std::uint64_t* words = step.words.data() + at;
  const std::uint64_t kind = words[0] & kKindMask;
  Entry& entry = *reinterpret_cast<Entry*>(words[0] & ~kKindMask);
  const bool live = entry.life == kLive;
  switch (kind) {
    case kAssign: {
      const PropId id = UnpackProp(words[1]);
      ChangeValue(entry, id, [&] {
        // A mark over the value goes with it: the record holds the object's own value.
        // A look behind the open step swaps the values as they stand, marks and all.
        Covered covered;
        const bool marked = !peeking_ && entry.overridden && TakeCovered(entry, id, covered);
        const std::int64_t now = marked ? covered.number : NumberOf(entry.object(), id);
        SetNumberOf(entry.object(), id, UnpackNumber(words[1]), document_->stores_);
        words[1] = PackNumber(now, id);
      });
      break;
    }
    case kAssignText: {
      const PropId id = UnpackProp(words[1]);
      ChangeValue(entry, id, [&] {
        std::string& kept = step.texts[static_cast<std::size_t>(UnpackNumber(words[1]))];
        Covered covered;
        std::string now = !peeking_ && entry.overridden && TakeCovered(entry, id, covered)
                              ? std::move(covered.text)
                              : TextOf(entry.object(), id).str();
        SetTextOf(entry.object(), id, kept, document_->stores_);
        kept = std::move(now);
      });
      break;
    }
    case kRestack: {
      const auto key = static_cast<std::int64_t>(words[1]);
      const auto* hint = reinterpret_cast<const Entry*>(words[2]);
      words[1] = static_cast<std::uint64_t>(entry.object().stack_key);
      if (live) {
        words[2] = reinterpret_cast<std::uint64_t>(PermanentBehind(entry));
        document_->RestackTo(entry, key, hint);
      } else {
        entry.object().stack_key = key;
      }
      break;
    }
    case kCreate:
    case kKill: {
      // Undoing a create and redoing a destroy take the object out; the other two put it back.
      const bool takeOut = (kind == kCreate) == undo;
      if (takeOut && live) {
        words[1] = reinterpret_cast<std::uint64_t>(PermanentBehind(entry));
        if (!peeking_) Uncover(entry);
        KillKept(entry);
      } else if (!takeOut && entry.life == kKept) {
        if (document_->Revive(entry, reinterpret_cast<const Entry*>(words[1]))) {
          entry.life = kLive;
          keptBytes_ -= EntryBytes(entry);
        }
      }
      break;
    }
  }
}

// ---- The saved state ---------------------------------------------------------------------------

std::uint64_t Journal::CurrentId() const {
  if (open_) return pending_.id;
  return cursor_ > 0 ? steps_[cursor_ - 1].id : baseId_;
}

void Journal::MarkSaved() { savedId_ = CurrentId(); }
void Journal::MarkUnsaved() { savedId_ = kNoState; }
bool Journal::AtSavePoint() const { return CurrentId() == savedId_; }

std::size_t Journal::EntryBytes(const Entry& entry) const {
  // Its texts count as the history's: a large text kept for a redo is what the history's
  // byte limit is there to bound. Its look is shared with the drawing's objects.
  const Object& object = entry.object();
  return sizeof(Entry) + object.name.size() + object.text.size() + object.tag.size() +
         object.filename.size();
}

}  // namespace engine
