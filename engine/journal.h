#pragma once
// The history of a drawing: every change the document makes (a create, a destroy, one
// property assignment, a restack) is kept with what it replaced, grouped in steps, so that a
// step can be taken back (undo) and made again (redo). What a step costs, in time and in
// memory, follows what it changed, never the size of the drawing: nothing is copied whole.
//
// A record holds the value that is not in the drawing at the moment. Undoing it swaps that
// value with the drawing's, redoing swaps it back; an object a step destroyed is kept aside,
// with its place in the creation order, until no step can bring it back. Undo runs a step's
// records backwards and redo forwards, so each record meets the drawing as it was when it was
// made.
//
// Changes made while the history is paused are view marks laid over the drawing (the
// selection's highlight, its handles, grid lines, a background fitted to the window): an
// object created while paused is a mark itself and nothing done to it is ever recorded; a
// paused assignment to a drawn object is remembered with the value it covers, so that a step
// that later changes or destroys that object records the object's own value, not the mark.
//
// Plain C++: no I/O, no Qt. The canvas owns one journal and attaches it to its document.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/document.h"
#include "engine/function_ref.h"
#include "engine/properties.h"

namespace engine {

class Journal {
 public:
  Journal() = default;
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Where an object is (Document::Entry::life).
  enum Life : std::uint8_t {
    kLive = 0,    // in the drawing
    kKept = 1,    // destroyed by a step, kept so that undo can bring it back
    kBuried = 2,  // a drawn object removed while paused, kept until the history is cleared
    kFreeing = 3, // about to be freed (marks each object once when many records name it)
  };

  // The document whose changes are recorded. The history starts empty; the document must
  // stay until Clear or another Attach.
  void Attach(Document* document);
  // Forgets every step and frees what they kept. The state now is the saved one.
  void Clear();

  // ---- Steps -----------------------------------------------------------------------------
  // Steps nest: what changes between the outermost BeginStep and its EndStep is one step,
  // named by the first label given. A change outside every step is a step of its own (the
  // canvas opens one around each of its calls). A step that changed nothing is not kept.
  void BeginStep(std::string_view label);
  // Answers whether a step was added to the history.
  bool EndStep();
  bool InStep() const { return depth_ > 0; }
  // Whether the step under way has changed the drawing so far.
  bool StepChanged() const { return open_; }
  void RenameStep(std::string_view label);

  // Paused changes are view marks (above); pauses nest.
  void Pause() { ++paused_; }
  void Resume() {
    if (paused_ > 0) --paused_;
  }
  bool Paused() const { return paused_ > 0; }

  // ---- Undo and redo ------------------------------------------------------------------------
  bool CanUndo() const { return cursor_ > 0; }
  bool CanRedo() const { return cursor_ < steps_.size(); }
  // The label of the step that Undo (Redo) would take back (make again); "" when none.
  const std::string& UndoLabel() const;
  const std::string& RedoLabel() const;
  // A step under way is ended first. False when there is nothing to undo (redo).
  bool Undo();
  bool Redo();

  // Runs `look` with the drawing as it was before the step under way began (as it is when no
  // step is under way), then makes the step's changes again: afterwards drawing, step and
  // view marks are exactly as before. For a look at the last completed step while a drag is
  // half done; whoever hears the document's changes should not hear these.
  void WithOpenStepUndone(FunctionRef<void()> look);

  // ---- The saved state ---------------------------------------------------------------------
  // The drawing as it is now is the one in its file.
  void MarkSaved();
  // No state reachable by undo or redo is the one in the file.
  void MarkUnsaved();
  bool AtSavePoint() const;

  // Counts the changes recorded so far (a paused change does not count): a caller compares
  // two readings to tell whether a command changed the drawing.
  std::uint64_t Revision() const { return revision_; }

  // ---- Size --------------------------------------------------------------------------------
  std::size_t StepCount() const { return steps_.size(); }
  // The bytes the history holds: its records and labels, and the objects it keeps aside.
  std::size_t Bytes() const { return bytes_ + keptBytes_; }
  // The oldest steps are dropped beyond these (the newest step is always kept).
  static constexpr std::size_t kDefaultMaxSteps = 1000;
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{128} << 20;
  void SetLimits(std::size_t maxSteps, std::size_t maxBytes);

  // ---- What the document reports while it changes --------------------------------------------
  using Entry = Document::Entry;
  // A record's tag word is the object's address with the kind in its low bits.
  static_assert(alignof(Entry) >= 8);
  // The value an assignment is about to replace, taken by BeforeAssign.
  struct AssignNote {
    bool taken = false;
    std::int64_t number = 0;
    std::string text;
  };
  void BeforeAssign(Entry& entry, PropId id, AssignNote& note);
  void AfterAssign(Entry& entry, PropId id, AssignNote& note, bool set);
  void BeforeRestack(Entry& entry);
  void Created(Entry& entry);
  // An object is being destroyed: true when the journal has taken it out of the drawing
  // (kept for undo, or buried), false when the document frees it as usual.
  bool TakeDestroyed(Entry& entry);

 private:
  struct Step {
    std::uint64_t id = 0;
    std::string label;
    // Records, one after the other: a tag word (the object and the kind), then its values.
    std::vector<std::uint64_t> words;
    std::vector<std::string> texts;  // values of text properties, by index
    std::size_t bytes = 0;
  };
  enum Kind : std::uint64_t {
    kAssign = 1,      // + (value << 8 | property)
    kAssignText = 2,  // + (text index << 8 | property)
    kRestack = 3,     // + stacking key, hint
    kCreate = 4,      // + hint
    kKill = 5,        // + hint
  };
  // What the step being recorded has noted of an object (notes_): one bit per property, and
  // these.
  static constexpr std::uint64_t kNotedRestack = std::uint64_t{1} << 62;
  static constexpr std::uint64_t kNotedCreated = std::uint64_t{1} << 63;

  struct OverrideKey {
    const Entry* entry;
    PropId id;
    bool operator==(const OverrideKey&) const = default;
  };
  struct OverrideHash {
    std::size_t operator()(const OverrideKey& key) const {
      return std::hash<const void*>()(key.entry) * 31 + static_cast<std::size_t>(key.id);
    }
  };
  // What a paused assignment covers: the object's own value.
  struct Covered {
    std::int64_t number = 0;
    std::string text;
  };

  static constexpr std::uint64_t kNoState = ~std::uint64_t{0};
  static std::size_t RecordWords(std::uint64_t kind) { return kind == kRestack ? 3 : 2; }

  bool Recording() const { return document_ && paused_ == 0 && !applying_; }
  // The step that records now, opened when its first change arrives.
  Step& Open();
  // Whether `entry` needs a record for `note` in the step under way (and notes it).
  bool FirstNote(Entry& entry, std::uint64_t note);
  void Push(Step& step, Kind kind, const Entry& entry, std::initializer_list<std::uint64_t> values);
  void Finish(Step& step);
  void Trim();
  void DropOldest();
  void DropUndone();
  // Frees the objects kept aside for the records of `step` that nothing else can bring back.
  void Free(std::vector<Entry*>& entries);

  void Apply(Step& step, bool undo);
  void ApplyRecord(Step& step, std::size_t at, bool undo);
  void KillKept(Entry& entry);
  void ChangeValue(Entry& entry, PropId id, FunctionRef<void()> change);
  // The nearest object behind `entry` that is not a view mark, where a killed or restacked
  // object is looked for again; null when there is none close by.
  static const Entry* PermanentBehind(const Entry& entry);
  // Puts back the object's own values under the marks that cover it (before it is killed).
  void Uncover(Entry& entry);
  bool TakeCovered(Entry& entry, PropId id, Covered& covered);

  std::uint64_t CurrentId() const;
  std::size_t EntryBytes(const Entry& entry) const;

  Document* document_ = nullptr;
  std::deque<Step> steps_;     // oldest first; [0, cursor_) done, [cursor_, size) undone
  std::size_t cursor_ = 0;
  Step pending_;               // the step being recorded, while open_
  bool open_ = false;
  int depth_ = 0;
  std::string label_;          // of the step under way
  int paused_ = 0;
  bool applying_ = false;
  // What the step being recorded has noted of each object it touched: a small open-addressing
  // table, emptied slot by slot when the next step begins, so that a step pays for the objects
  // it touches and not for the largest step before it.
  class StepNotes {
   public:
    std::uint64_t& Of(const Entry* entry);
    void Forget(const Entry* entry);
    void Clear();

   private:
    static std::size_t Spread(const Entry* entry);
    void Grow();
    std::vector<std::pair<const Entry*, std::uint64_t>> slots_;
    std::vector<std::size_t> taken_;  // the slots in use, to empty them
  };
  StepNotes notes_;
  bool peeking_ = false;  // WithOpenStepUndone: marks stay where they are
  std::uint64_t nextId_ = 1;
  std::uint64_t baseId_ = 0;   // the state before steps_[0]
  std::uint64_t savedId_ = 0;
  std::uint64_t revision_ = 0;
  std::size_t bytes_ = 0;      // of the kept steps
  std::size_t keptBytes_ = 0;  // of the objects kept aside
  std::size_t maxSteps_ = kDefaultMaxSteps;
  std::size_t maxBytes_ = kDefaultMaxBytes;
  std::unordered_map<OverrideKey, Covered, OverrideHash> covered_;
  std::vector<Entry*> buried_;
};

}  // namespace engine
