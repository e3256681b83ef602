#pragma once
// The drawing held by a canvas: its objects (by name, in creation order and in stacking
// order), its layout name and its data rows. The Canvas class adds the control around it
// (pointer, scrolling, redraw, listeners); the drawing file reads into a fresh Document and
// swaps it in whole.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/changes.h"
#include "engine/command_parser.h"
#include "engine/create_reading.h"
#include "engine/drawing_target.h"
#include "engine/function_ref.h"
#include "engine/key_set.h"
#include "engine/name_index.h"
#include "engine/object.h"
#include "engine/object_box.h"
#include "engine/object_pool.h"
#include "engine/properties.h"
#include "engine/raised_run.h"
#include "engine/spatial_index.h"
#include "engine/stack_index.h"

namespace engine {

class Journal;

// The layout the designer draws on: one column and a background rectangle.
inline constexpr std::string_view kDrawLayout = "d_flow_design_draw";

class Document final : public DrawingTarget {
 public:
  Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // How a command text is being run: from Modify, or from a drawing file, which may also
  // give each create a stacking key ("stack").
  enum class Source { Modify, File };

  // Runs parsed commands in order. Answers "" or the error of the first refused command;
  // `changed` tells whether any command took effect before that.
  std::string Run(const std::vector<Command>& commands, Source source, bool& changed,
                  std::string& pointer);
  class FileLineRunner;
  // Runs the lines of a drawing file one at a time, applying each command as it is read;
  // one reader serves the whole file.
  class FileLines {
   public:
    explicit FileLines(Document& document);
    ~FileLines();
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;
    // Answers "" or why the line was refused.
    std::string Run(std::string_view line);

   private:
    std::unique_ptr<FileLineRunner> runner_;
  };

  // "" when the layout exists, else an error; builds the layout's own objects.
  std::string BuildLayout(std::string_view layout) override;
  // The lines of a drawing file (engine/drawing_lines.h).
  std::string ReadLines(std::string_view lines, std::size_t firstLine, const ReadOptions& options,
                        LineRefusal* refusal) override;
  const std::string& Layout() const { return layout_; }
  // Whether `name` is one of the layout's own objects (always behind the drawn ones).
  bool IsLayoutObject(const Object& object) const;

  const Object* Find(std::string_view name) const;
  std::size_t Count() const { return byName_.size(); }
  // The bytes the document's objects take: their entries, texts and looks, and the indexes
  // (not the unused ends of the blocks they are kept in).
  std::size_t HeldBytes() const;
  // Where the texts and looks of the objects are kept.
  const ValueStores& Stores() const { return stores_; }
  // Makes room for `objects` objects in all, as a drawing file about to be read will bring.
  void ReserveObjects(std::size_t objects) override;
  void FitRoomToObjects() override;
  std::vector<const Object*> CreationOrder() const;
  std::vector<const Object*> StackingOrder() const;

  // Where the document reports each change as it happens (null: nowhere).
  void SetChangeSink(ChangeSink* sink) { changes_ = sink; }
  ChangeSink* Sink() const { return changes_; }

  // Visits objects in stacking order (Visit(const Object&) -> bool, false stops).
  enum class Order { BackToFront, FrontToBack };
  template <typename Visit>
  void ForEachInStack(Order order, Visit visit) const {
    auto each = [&](const Entry& entry) { return visit(entry.object()); };
    if (order == Order::BackToFront) {
      byStack_.BackToFront(each);
    } else {
      byStack_.FrontToBack(each);
    }
  }
  // Visits objects in creation order (Visit(const Object&) -> bool, false stops).
  template <typename Visit>
  void ForEachCreated(Visit visit) const {
    for (const Entry* entry : creation_)
      if (entry && !visit(entry->object())) return;
  }
  // Visits, in stacking order, the objects whose outer box (OuterBoxOf) meets `area`. Data
  // columns, which cover nothing, are never visited.
  template <typename Visit>
  void ForEachMeeting(const Box& area, Order order, Visit visit) const;

  // Whether objects of `band` are shown (the detail band needs a data row).
  bool BandShown(std::string_view band) const;
  // Whether the object is painted and hit at all: visible, not a column, its band shown.
  bool IsPainted(const Object& object) const;
  // The topmost painted object on which (x, y) lies, a line counting within `lineTolerance`
  // units of its segment; null over none.
  const Object* TopmostAt(int x, int y, int lineTolerance) const;
  // The union of the outer boxes of every painted object; false when nothing is painted.
  bool PaintedExtent(Box& extent) const;
  // Tab-separated names in creation order.
  std::string ObjectNames() const;

  // Answers 1 or -1 (unknown object or band).
  int SetPosition(std::string_view name, std::string_view band, bool toFront);
  // See Canvas::RaiseInCreationOrder. Answers how many of the named objects exist.
  int RaiseInCreationOrder(ObjectType type, const std::vector<std::string_view>& before,
                           const std::vector<std::string_view>& after);

  int RowCount() const { return rows_; }
  int InsertRow(int row);

  // Where the document records its changes for undo (null: nowhere). See engine/journal.h.
  void SetJournal(Journal* journal) { journal_ = journal; }

 private:
  friend class Journal;

  // An object with what the document keeps beside it: a hundred and twenty bytes, whatever
  // its texts. The document's own fields fill what the object leaves free at its end, and the
  // stacking links follow its stacking key, so that restacking reads one cache line or two.
  struct Entry : Object {
    Object& object() { return *this; }
    const Object& object() const { return *this; }

    // Kept by the journal (engine/journal.h): whether the object is in the drawing, or kept
    // out of it for undo (Journal::Life); whether it is a view mark made while the history
    // was paused; whether a paused assignment covers one of its values.
    std::uint8_t life : 2 = 0;
    bool transient : 1 = false;
    bool overridden : 1 = false;
    bool layout : 1 = false;  // created by the layout, kept behind everything else
    bool filed : 1 = false;   // in the spatial index
    std::uint32_t creation_slot = 0;  // index in creation_
    Entry* stack_prev = nullptr;  // kept by StackIndex
    Entry* stack_next = nullptr;
    SpatialLinks<Entry> spatial;  // kept by SpatialIndex
  };
  static_assert(sizeof(Entry) == 120, "the document's fields fill what the object leaves free");
  struct EntryBox {
    Box operator()(const Entry& entry) const { return OuterBoxOf(entry.object()); }
  };

  struct EntryDeleter {
    ObjectPool<Entry>* pool;
    void operator()(Entry* entry) const { pool->Delete(entry); }
  };
  using EntryPtr = std::unique_ptr<Entry, EntryDeleter>;
  static EntryPtr NewEntry(ObjectPool<Entry>& pool) {
    return EntryPtr(pool.New(), EntryDeleter{&pool});
  }
  EntryPtr NewEntry() { return NewEntry(pool_); }

  // A create command being read: the object so far, its look (shared once the object is
  // complete) and its stacking key, if a file gave one.
  struct PendingCreate {
    EntryPtr entry;
    Style look;
    GivenKey key;
  };
  // A create read apart from the document, waiting to be added (CreatePreparer).
  struct Prepared {
    Entry* entry = nullptr;  // in the preparer's storage, copied into the document's
    bool hasKey = false;
    std::int64_t key = 0;
    std::uint64_t nameHash = 0;
  };

  std::string BeginCreate(std::string_view type, PendingCreate& pending);
  static std::string StartCreate(std::string_view type, ObjectPool<Entry>& pool,
                                 PendingCreate& pending);
  static bool ApplyAttribute(PendingCreate& pending, TextStore& texts, std::string_view word,
                             std::string_view value, Source source, std::string& error);
  // A create line of a saved drawing: its attributes in the saved order, then its stacking
  // key. With `adding`, the document the object is for, its name index slot is prefetched.
  static std::size_t ReadSavedAttributeRun(std::string_view text, std::size_t pos,
                                           PendingCreate& pending, TextStore& texts,
                                           std::string& scratch, std::string& error,
                                           const Document* adding);
  std::string FinishCreate(PendingCreate& pending, Source source);
  // Adds a complete object (its look shared already); answers "" or why not, and the object
  // is then freed.
  std::string AddCreated(Entry* entry, bool hasKey, std::int64_t key, Source source,
                         std::uint64_t nameHash);
  std::string Create(const Command& command, Source source);
  std::string Destroy(std::string_view name);
  std::string Assign(std::string_view name, std::string_view property, std::string_view value,
                     std::string& pointer);
  Entry* FindEntry(std::string_view name);
  // Answers the stacking key the object was given.
  std::int64_t Insert(Entry* entry, bool hasKey, std::int64_t key, std::uint64_t nameHash);
  void MakeRoomForName();
  void PrefetchName(std::string_view name) const;
  void InsertLayoutObject(Entry* entry);
  // Frees an object no longer in the drawing, giving its name back for reuse.
  void FreeEntry(Entry& entry);
  void Restack(Entry& entry, std::int64_t key);
  // To the front or the back, as SetPosition does once the object is found.
  void MoveToEnd(Entry& entry, bool toFront, unsigned aspects);
  // The two ways of RaiseInCreationOrder (engine/raised_run.cpp): moving only what lies above
  // the run the last raise left (false when the record does not allow it), and every object.
  bool RaiseFromRecord(ObjectType type, const std::vector<Entry*>& before,
                       const std::vector<Entry*>& after);
  void RaiseEveryObject(ObjectType type, const std::vector<Entry*>& before,
                        const std::vector<Entry*>& after);
  // Moves `items` in that order to lie directly below `anchor`, spreading their keys over the
  // gap there; false, having moved nothing, when the gap has too few keys.
  bool MoveAllBelow(const std::vector<Entry*>& items, Entry& anchor);

  void SqueezeCreationOrder();

  // Takes the object out of the indexes (and says so to the listeners): the first half of a
  // destroy, and of a kill.
  void Unlink(Entry& entry);
  // Every change of a property goes through here, so that the indexes and the listeners
  // follow it: `change` makes it and answers whether it did.
  bool ChangeProperty(Entry& entry, PropId id, FunctionRef<bool()> change);

  // ---- What the journal does to the drawing (engine/journal.h) ----
  // Takes the object out of the drawing; its place in the creation order is kept for it.
  void Kill(Entry& entry);
  // Puts a killed object back in its place, with its stacking key; false when its name is
  // taken meanwhile (then it stays out).
  bool Revive(Entry& entry, const Entry* hint);
  // Frees a killed object for good.
  void Purge(Entry& entry);
  // Gives the object the stacking key `key`; `hint` is an object that was behind it there.
  void RestackTo(Entry& entry, std::int64_t key, const Entry* hint);
  void LinkInStack(Entry& entry, const Entry* hint);
  void SeparateEqualKeys(Entry& entry);
  void Emit(Change::Kind kind, const Object* object, unsigned aspects = 0) {
    if (changes_) changes_->OnChange(Change{kind, object, aspects});
  }

  // The spatial index is built when first asked and kept in step from then on, so reading a
  // drawing file does not pay for it.
  void EnsureSpatial() const;
  void FileSpatially(Entry& entry) const;
  void UnfileSpatially(Entry& entry) const;
  // The painted extent is kept while changes only widen it; when one may have narrowed it,
  // it is found again from the spatial index's edges. Called before and after an object's
  // outer box or painted state may change.
  void ExtentBefore(const Object& object) const;
  void ExtentAfter(const Object& object) const;

  // The objects' texts and looks. Declared first: the journal gives names back to it while
  // it frees what it kept.
  ValueStores stores_;
  // Declared before everything that holds entries, so that it outlives them.
  ObjectPool<Entry> pool_;
  // Creation order, which also owns the entries; a destroyed object leaves a null until the
  // holes outnumber the objects.
  std::vector<Entry*> creation_;
  // For the holes of creation_ that a killed object will fill again when it is put back:
  // that object; null elsewhere. Only as long as the last such hole.
  std::vector<Entry*> reserved_;
  std::size_t reservedHoles_ = 0;
  NameIndex<Entry> byName_;
  std::size_t creationHoles_ = 0;
  StackIndex<Entry> byStack_;
  // Keys given out while reading a drawing file, where a line may name any key.
  KeySet fileKeys_;
  // Drawn objects take keys above `backKey_` and up to `frontKey_`, kKeyStep apart, so that
  // an object can later be put between two others without renumbering; layout objects take
  // keys from far below, so "behind all" never puts a drawn object behind the background.
  static constexpr std::int64_t kKeyStep = kDrawnKeyStep;
  std::int64_t frontKey_ = 0;
  std::int64_t backKey_ = 1;
  std::int64_t layoutKey_ = kLayoutKeyBase;
  std::int64_t layoutBackKey_ = kLayoutKeyBase;
  std::string layout_;
  int rows_ = 0;
  Journal* journal_ = nullptr;
  ChangeSink* changes_ = nullptr;
  RaisedRun<Entry, StackIndex<Entry>> raised_;
  mutable SpatialIndex<Entry, EntryBox> spatial_;
  mutable bool spatialBuilt_ = false;
  mutable Box extent_;
  mutable bool extentKnown_ = false;  // extent_ and extentEmpty_ are up to date
  mutable bool extentEmpty_ = true;

 public:
  // Reads create lines of a drawing file apart from the document, on a thread of its own,
  // for AddPrepared to add later in file order. It takes a line only when the line is one
  // create and nothing else: the outcome of such a line depends on its text alone, but for
  // the checks of names and stacking keys against the drawing, which AddPrepared makes.
  class CreatePreparer {
   public:
    CreatePreparer();
    ~CreatePreparer();
    CreatePreparer(const CreatePreparer&) = delete;
    CreatePreparer& operator=(const CreatePreparer&) = delete;

    enum class Outcome {
      Prepared,  // the line's object waits as the next prepared one
      Refused,   // `error` says why, as the document would have said it
      Other,     // not a lone create: the document must run the line itself
    };
    Outcome Prepare(std::string_view line, std::string& error);
    std::size_t PreparedCount() const { return prepared_.size(); }

   private:
    friend class Document;
    class Sink;
    // Frees a create that was not prepared after all.
    void Drop(PendingCreate& pending);
    ValueStores stores_;
    ObjectPool<Entry> pool_;
    std::vector<Prepared> prepared_;
    std::unique_ptr<Sink> sink_;
    // The document's look for each look of the preparer's, once an object had it.
    std::unordered_map<const Style*, const Style*> looksHere_;
  };
  // Adds prepared object number `index` (counted in the order prepared) as the file's create
  // line would have. Answers "" or why not.
  std::string AddPrepared(CreatePreparer& preparer, std::size_t index);
  // Starts loading what adding prepared object `index` will look at.
  void PrefetchPrepared(const CreatePreparer& preparer, std::size_t index) const;

  static constexpr std::int64_t kLayoutKeyBase = -(std::int64_t{1} << 62);
  // Keys that a drawing file may give a drawn object.
};

template <typename Visit>
void Document::ForEachMeeting(const Box& area, Order order, Visit visit) const {
  EnsureSpatial();
  // An area that takes in much of the drawing is cheaper to read along the stacking order
  // than to gather from the cells and sort.
  if (spatial_.EstimateMeeting(area) * 4 > spatial_.size()) {
    auto each = [&](const Entry& entry) {
      if (!entry.filed || !OuterBoxOf(entry.object()).Meets(area)) return true;
      return visit(entry.object());
    };
    if (order == Order::BackToFront) {
      byStack_.BackToFront(each);
    } else {
      byStack_.FrontToBack(each);
    }
    return;
  }
  std::vector<const Entry*> found;
  spatial_.ForEachMeeting(area, [&](const Entry* entry) { found.push_back(entry); });
  auto backToFront = [](const Entry* a, const Entry* b) {
    return a->object().stack_key < b->object().stack_key;
  };
  if (order == Order::BackToFront) {
    std::sort(found.begin(), found.end(), backToFront);
  } else {
    std::sort(found.rbegin(), found.rend(), backToFront);
  }
  for (const Entry* entry : found)
    if (!visit(entry->object())) return;
}

}  // namespace engine
