#include "engine/document.h"

#include "engine/command_reader.h"
#include "engine/fitted_room.h"
#include "engine/hit_test.h"
#include "engine/journal.h"
#include "engine/properties.h"
#include "engine/saved_attributes.h"
#include "engine/words.h"

namespace engine {


std::string Document::Run(const std::vector<Command>& commands, Source source, bool& changed,
                          std::string& pointer) {
  for (const Command& command : commands) {
    std::string error;
    switch (command.kind) {
      case Command::Kind::Create: error = Create(command, source); break;
      case Command::Kind::Destroy: error = Destroy(command.name); break;
      case Command::Kind::Assign:
        error = Assign(command.name, command.property, command.value.text(), pointer);
        break;
    }
    if (!error.empty()) return error;
    changed = true;
  }
  return {};
}

// Applies a file line's commands as the parser reads them. A refusal fails the whole file,
// so nothing needs to wait for the end of the line.
class Document::FileLineRunner final : public CommandSink {
 public:
  explicit FileLineRunner(Document& document) : document_(document) {}
  bool BeginCreate(std::string_view type) override {
    return Ok(document_.BeginCreate(type, pending_));
  }
  ENGINE_HOT_INLINE bool CreateAttribute(std::string_view word, const Value& value) override {
    return document_.ApplyAttribute(pending_, document_.stores_.texts, word, value.text,
                                    Source::File, error);
  }
  // A saved drawing writes every create's attributes in one order: read them straight in.
  std::size_t ReadAttributeRun(std::string_view text, std::size_t pos) {
    return ReadSavedAttributeRun(text, pos, pending_, document_.stores_.texts, scratch_, error,
                                 &document_);
  }
  bool EndCreate() override { return Ok(document_.FinishCreate(pending_, Source::File)); }
  bool Destroy(std::string_view name) override { return Ok(document_.Destroy(name)); }
  bool Assign(std::string_view name, std::string_view property, const Value& value) override {
    std::string pointer;  // a file has no control to point with: Canvas.Pointer is ignored
    return Ok(document_.Assign(name, property, value.text, pointer));
  }

 private:
  bool Ok(std::string result) {
    if (result.empty()) return true;
    error = std::move(result);
    return false;
  }
  Document& document_;
  PendingCreate pending_;
  std::string scratch_;
};

std::size_t Document::ReadSavedAttributeRun(std::string_view text, std::size_t pos,
                                            PendingCreate& pending, TextStore& texts,
                                            std::string& scratch, std::string& error,
                                            const Document* adding) {
  // The name comes first, so the name index slot that adding the object will look at can
  // be loaded while the other attributes are read.
  return ReadSavedCreateRun(text, pos, pending.entry->object(), pending.look, pending.key, texts,
                            scratch, error, [adding](std::string_view name) {
                              if (adding) adding->PrefetchName(name);
                            });
}

Document::FileLines::FileLines(Document& document)
    : runner_(std::make_unique<FileLineRunner>(document)) {}
Document::FileLines::~FileLines() = default;

std::string Document::FileLines::Run(std::string_view line) {
  return ReadCommands(line, *runner_);
}

std::string Document::BeginCreate(std::string_view type, PendingCreate& pending) {
  return StartCreate(type, pool_, pending);
}

std::string Document::StartCreate(std::string_view type, ObjectPool<Entry>& pool,
                                  PendingCreate& pending) {
  pending.entry = NewEntry(pool);
  pending.key = {};
  std::string error = StartCreateOf(type, pending.entry->object(), pending.look);
  if (!error.empty()) pending.entry.reset();
  return error;
}

bool Document::ApplyAttribute(PendingCreate& pending, TextStore& texts, std::string_view word,
                              std::string_view value, Source source, std::string& error) {
  return ApplyCreateAttribute(pending.entry->object(), pending.look, pending.key, texts, word,
                              value, source == Source::File, error);
}

void Document::PrefetchName(std::string_view name) const {
  byName_.Prefetch(NameIndex<Entry>::HashOf(name));
}

std::string Document::FinishCreate(PendingCreate& pending, Source source) {
  Entry* entry = pending.entry.release();
  entry->object().style = stores_.looks.Intern(pending.look);
  return AddCreated(entry, pending.key.given, pending.key.key, source,
                    NameIndex<Entry>::HashOf(entry->object().name));
}

std::string Document::AddCreated(Entry* entry, bool hasKey, std::int64_t key, Source source,
                                 std::uint64_t hash) {
  const Object& object = entry->object();
  const std::string error =
      CreateRefusal(object, !object.name.empty() && byName_.Find(object.name, hash),
                    source == Source::File && hasKey && fileKeys_.Contains(key), key);
  if (!error.empty()) {
    FreeEntry(*entry);
    return error;
  }
  std::int64_t used = Insert(entry, hasKey, key, hash);
  if (source == Source::File) fileKeys_.Insert(used);
  if (journal_) journal_->Created(*entry);
  return {};
}

void Document::FreeEntry(Entry& entry) {
  stores_.texts.Release(entry.object().name);
  pool_.Delete(&entry);
}

std::string Document::Create(const Command& command, Source source) {
  PendingCreate pending;
  std::string error = BeginCreate(command.type, pending);
  if (!error.empty()) return error;
  for (const Attribute& attribute : command.attributes)
    if (!ApplyAttribute(pending, stores_.texts, attribute.word, attribute.value.text(), source,
                        error))
      return error;
  return FinishCreate(pending, source);
}

std::string Document::Destroy(std::string_view name) {
  Entry* entry = byName_.Find(name);
  if (!entry) return UnknownObjectRefusal(name);
  // The journal keeps what a step destroys, for undo.
  if (journal_ && journal_->TakeDestroyed(*entry)) return {};
  Unlink(*entry);
  ++creationHoles_;
  creation_[entry->creation_slot] = nullptr;
  FreeEntry(*entry);
  SqueezeCreationOrder();
  return {};
}

void Document::Unlink(Entry& entry) {
  Emit(Change::Kind::Destroying, &entry.object());
  ExtentBefore(entry.object());
  UnfileSpatially(entry);
  const bool held = raised_.Holds(byStack_);
  byStack_.Remove(&entry);
  raised_.Destroyed(entry, held, byStack_);
  byName_.Erase(&entry);
}

void Document::Kill(Entry& entry) {
  Unlink(entry);
  const std::size_t slot = entry.creation_slot;
  creation_[slot] = nullptr;
  if (reserved_.size() <= slot) reserved_.resize(slot + 1, nullptr);
  reserved_[slot] = &entry;
  ++reservedHoles_;
  ++creationHoles_;
}

bool Document::Revive(Entry& entry, const Entry* hint) {
  if (byName_.Find(entry.object().name)) return false;
  const std::size_t slot = entry.creation_slot;
  reserved_[slot] = nullptr;
  --reservedHoles_;
  --creationHoles_;
  MakeRoomForName();  // before the object is in the creation order, which a rebuild reads
  creation_[slot] = &entry;
  byName_.Insert(&entry);
  raised_.Forget();  // an object back in its old place is none of the raise's own moves
  LinkInStack(entry, hint);
  if (spatialBuilt_) FileSpatially(entry);
  ExtentAfter(entry.object());
  Emit(Change::Kind::Created, &entry.object());
  return true;
}

void Document::Purge(Entry& entry) {
  reserved_[entry.creation_slot] = nullptr;
  --reservedHoles_;
  FreeEntry(entry);
  SqueezeCreationOrder();
}

void Document::RestackTo(Entry& entry, std::int64_t key, const Entry* hint) {
  raised_.Forget();
  byStack_.Remove(&entry);
  entry.object().stack_key = key;
  LinkInStack(entry, hint);
  Emit(Change::Kind::Restacked, &entry.object());
}

void Document::LinkInStack(Entry& entry, const Entry* hint) {
  // The hint is only a place to start looking: the keys decide where the object goes.
  if (hint && hint->life == Journal::kLive && hint != &entry) {
    byStack_.AddNear(&entry, const_cast<Entry*>(hint));
  } else {
    byStack_.Add(&entry);
  }
  SeparateEqualKeys(entry);
}

void Document::SeparateEqualKeys(Entry& entry) {
  // A key given back by undo may have been taken meanwhile by a view mark moved into its gap
  // of the order (marks are never recorded). The mark gives way: it takes another key between
  // its neighbours and keeps its place in the order; the drawn object keeps the key it had.
  for (Entry* other : {entry.stack_prev, entry.stack_next}) {
    if (!other || other->object().stack_key != entry.object().stack_key) continue;
    // Two drawn objects meet on one key only halfway through a step taken back or made again
    // (its records are applied one at a time); the step's later records part them.
    if (!other->transient && !entry.transient) continue;
    Entry* mover = other->transient ? other : &entry;
    const Entry* low = mover->stack_prev;
    const Entry* high = mover->stack_next;
    const std::int64_t lowKey = low ? low->object().stack_key : mover->object().stack_key - 2 * kKeyStep;
    const std::int64_t highKey = high ? high->object().stack_key : mover->object().stack_key + 2 * kKeyStep;
    if (highKey - lowKey >= 2) {
      byStack_.SetKeyInPlace(mover, lowKey + (highKey - lowKey) / 2);
    } else if (mover->layout) {
      // No room left in the gap: the mark goes to the front of its kind, with a key of its own.
      Restack(*mover, layoutKey_++);
    } else {
      Restack(*mover, frontKey_ += kKeyStep);
    }
    raised_.Forget();
    return;
  }
}

std::string Document::Assign(std::string_view name, std::string_view property,
                             std::string_view value, std::string& pointer) {
  if (IsCanvasPointer(name, property)) {
    pointer.assign(value);
    return {};
  }
  Entry* entry = FindEntry(name);
  if (!entry) return UnknownObjectRefusal(name);
  auto id = FindProp(property);
  if (!id) return UnknownPropertyRefusal(property);
  std::string error;
  Journal::AssignNote note;
  if (journal_) journal_->BeforeAssign(*entry, *id, note);
  const bool set = ChangeProperty(*entry, *id, [&] {
    return AssignProp(entry->object(), stores_, *id, value, error);
  });
  if (journal_) journal_->AfterAssign(*entry, *id, note, set);
  return error;
}

bool Document::ChangeProperty(Entry& entry, PropId id, FunctionRef<bool()> change) {
  const unsigned aspects = ChangeAspectsOf(id);
  const bool covers = aspects & (kChangePlace | kChangeShown);
  const Box before = OuterBoxOf(entry.object());
  if (covers) ExtentBefore(entry.object());
  const bool set = change();
  if (covers) {
    if (set && (aspects & kChangePlace) && entry.filed)
      spatial_.Move(&entry, before, OuterBoxOf(entry.object()));
    ExtentAfter(entry.object());
  }
  if (set) Emit(Change::Kind::Changed, &entry.object(), aspects);
  return set;
}

Document::Entry* Document::FindEntry(std::string_view name) { return byName_.Find(name); }

std::size_t Document::HeldBytes() const {
  // Kept objects count too: they are in the pool until the history lets them go.
  return pool_.Bytes() + stores_.Bytes() + byName_.Bytes() +
         creation_.capacity() * sizeof(Entry*) + reserved_.capacity() * sizeof(Entry*) +
         spatial_.Bytes();
}

const Object* Document::Find(std::string_view name) const {
  const Entry* entry = byName_.Find(name);
  return entry ? &entry->object() : nullptr;
}

bool Document::IsLayoutObject(const Object& object) const {
  const Entry* entry = byName_.Find(object.name);
  return entry && &entry->object() == &object && entry->layout;
}

void Document::ReserveObjects(std::size_t objects) {
  creation_.reserve(objects);
  byName_.RebuildFrom(creation_, objects);
}

void Document::FitRoomToObjects() { engine::FitRoomToObjects(creation_, byName_); }

void Document::MakeRoomForName() { byName_.MakeRoomFrom(creation_); }

std::int64_t Document::Insert(Entry* entry, bool hasKey, std::int64_t key,
                              std::uint64_t nameHash) {
  if (entry->layout) {
    key = layoutKey_++;
  } else if (hasKey) {
    if (key > frontKey_) frontKey_ = key;
    if (key < backKey_) backKey_ = key;
  } else {
    key = frontKey_ += kKeyStep;
  }
  entry->object().stack_key = key;
  entry->creation_slot = static_cast<std::uint32_t>(creation_.size());
  MakeRoomForName();
  creation_.push_back(entry);
  byName_.Insert(entry, nameHash);
  const bool held = raised_.Holds(byStack_) && !entry->layout;
  byStack_.Add(entry);
  raised_.Created(*entry, held, byStack_);
  if (spatialBuilt_) FileSpatially(*entry);
  ExtentAfter(entry->object());
  Emit(Change::Kind::Created, &entry->object());
  return key;
}

void Document::InsertLayoutObject(Entry* entry) {
  entry->layout = true;
  Insert(entry, false, 0, NameIndex<Entry>::HashOf(entry->object().name));
}

void Document::Restack(Entry& entry, std::int64_t key) { byStack_.Rekey(&entry, key); }

void Document::SqueezeCreationOrder() {
  // Holes kept for killed objects stay, in their place.
  const std::size_t free = creationHoles_ - reservedHoles_;
  if (free <= 64 || free <= byName_.size()) return;
  std::vector<Entry*> reserved;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < creation_.size(); ++i) {
    Entry* waiting = i < reserved_.size() ? reserved_[i] : nullptr;
    if (!creation_[i] && !waiting) continue;
    if (creation_[i]) creation_[i]->creation_slot = static_cast<std::uint32_t>(kept);
    if (waiting) {
      waiting->creation_slot = static_cast<std::uint32_t>(kept);
      reserved.resize(kept + 1, nullptr);
      reserved[kept] = waiting;
    }
    creation_[kept] = creation_[i];
    ++kept;
  }
  creation_.resize(kept);
  reserved_ = std::move(reserved);
  creationHoles_ = reservedHoles_;
}

int Document::SetPosition(std::string_view name, std::string_view band, bool toFront) {
  Entry* entry = FindEntry(name);
  if (!entry) return -1;
  if (!band.empty()) {
    auto known = FindBand(band);
    if (!known) return -1;
    Journal::AssignNote note;
    if (journal_) journal_->BeforeAssign(*entry, PropId::Band, note);
    ExtentBefore(entry->object());
    SetNumberOf(entry->object(), PropId::Band, *known, stores_);
    ExtentAfter(entry->object());
    if (journal_) journal_->AfterAssign(*entry, PropId::Band, note, true);
  }
  MoveToEnd(*entry, toFront, band.empty() ? 0u : unsigned{kChangeShown});
  return 1;
}

void Document::MoveToEnd(Entry& entry, bool toFront, unsigned aspects) {
  if (journal_) journal_->BeforeRestack(entry);
  const bool held = raised_.Holds(byStack_);
  // A click brings a block's caption forward, and the caption of the first block created is
  // the bottom of the raised texts: the run goes on from the text above it.
  if (held && toFront && &entry == raised_.low()) raised_.LowLeaves(entry.stack_next);
  if (entry.layout) {
    // The layout's own objects stay behind every drawn object.
    Restack(entry, toFront ? layoutKey_++ : --layoutBackKey_);
  } else {
    Restack(entry, toFront ? frontKey_ += kKeyStep : backKey_ -= kKeyStep);
  }
  raised_.Moved(entry, toFront, held, byStack_);
  Emit(Change::Kind::Restacked, &entry.object(), aspects);
}

int Document::RaiseInCreationOrder(ObjectType type, const std::vector<std::string_view>& before,
                                   const std::vector<std::string_view>& after) {
  auto entries = [this](const std::vector<std::string_view>& names) {
    std::vector<Entry*> found;
    for (std::string_view name : names)
      if (Entry* entry = byName_.Find(name)) found.push_back(entry);
    return found;
  };
  const std::vector<Entry*> lower = entries(before), upper = entries(after);
  if (!RaiseFromRecord(type, lower, upper)) RaiseEveryObject(type, lower, upper);
  return static_cast<int>(lower.size() + upper.size());
}

std::vector<const Object*> Document::CreationOrder() const {
  std::vector<const Object*> out;
  out.reserve(byName_.size());
  for (const Entry* entry : creation_)
    if (entry) out.push_back(&entry->object());
  return out;
}

std::vector<const Object*> Document::StackingOrder() const {
  std::vector<const Object*> out;
  out.reserve(byStack_.size());
  byStack_.BackToFront([&](const Entry& entry) {
    out.push_back(&entry.object());
    return true;
  });
  return out;
}

std::string Document::ObjectNames() const {
  std::string out;
  bool first = true;
  for (const Entry* entry : creation_) {
    if (!entry) continue;
    if (!first) out += '\t';
    first = false;
    out += entry->object().name.view();
  }
  return out;
}

int Document::InsertRow(int row) {
  if (layout_.empty()) return -1;  // no layout, no columns: nothing to hold a row
  if (row < 0 || row > rows_ + 1) return -1;
  ++rows_;
  extentKnown_ = false;  // the detail band may show now
  Emit(Change::Kind::RowsAdded, nullptr);
  return row == 0 ? rows_ : row;
}

bool Document::BandShown(std::string_view band) const {
  if (SameWord(band, "detail")) return rows_ > 0;
  return true;
}

bool Document::IsPainted(const Object& object) const {
  const Style& look = object.look();
  return IsPaintedAs(look.visible, look.band == kDetailBand, object.type, rows_);
}

void Document::FileSpatially(Entry& entry) const {
  // A data column has no place on the drawing.
  if (entry.object().type == ObjectType::Column) return;
  spatial_.Add(&entry, OuterBoxOf(entry.object()));
  entry.filed = true;
}

void Document::UnfileSpatially(Entry& entry) const {
  if (!entry.filed) return;
  spatial_.Remove(&entry, OuterBoxOf(entry.object()));
  entry.filed = false;
}

void Document::EnsureSpatial() const {
  if (spatialBuilt_) return;
  spatialBuilt_ = true;
  for (Entry* entry : creation_)
    if (entry) FileSpatially(*entry);
}

void Document::ExtentBefore(const Object& object) const {
  if (!extentKnown_ || extentEmpty_ || !IsPainted(object)) return;
  const Box box = OuterBoxOf(object);
  // An object on the edge of the extent may have held it there: measure again when asked.
  if (box.left <= extent_.left || box.top <= extent_.top || box.right >= extent_.right ||
      box.bottom >= extent_.bottom)
    extentKnown_ = false;
}

void Document::ExtentAfter(const Object& object) const {
  if (!extentKnown_ || !IsPainted(object)) return;
  const Box box = OuterBoxOf(object);
  if (extentEmpty_) {
    extent_ = box;
    extentEmpty_ = false;
  } else {
    extent_.Unite(box);
  }
}

bool Document::PaintedExtent(Box& extent) const {
  if (!extentKnown_) {
    // From the objects at the drawing's edges, which the spatial index finds: a change at
    // an edge costs the same on any drawing.
    EnsureSpatial();
    extentEmpty_ = !spatial_.Extent(extent_, [this](const Entry& entry) {
      return IsPainted(entry.object());
    });
    extentKnown_ = true;
  }
  extent = extent_;
  return !extentEmpty_;
}

const Object* Document::TopmostAt(int x, int y, int lineTolerance) const {
  const Object* hit = nullptr;
  const Box around = Box{x, y, x, y}.Widened(std::max(lineTolerance, 0));
  ForEachMeeting(around, Order::FrontToBack, [&](const Object& object) {
    if (!IsPainted(object) || !HitsObject(object, x, y, lineTolerance)) return true;
    hit = &object;
    return false;
  });
  return hit;
}

std::string Document::BuildLayout(std::string_view layout) {
  if (layout.empty()) {
    layout_.clear();
    return {};
  }
  if (layout != kDrawLayout) return "unknown layout " + QuotedForMessage(layout);
  layout_.assign(layout);

  Entry* column = pool_.New();
  column->object().type = ObjectType::Column;
  column->object().style = stores_.looks.Intern(DefaultStyle(ObjectType::Column));
  column->object().name = stores_.texts.Own("dummy");
  InsertLayoutObject(column);

  // The background: every click that misses the drawn objects lands on it.
  Entry* background = pool_.New();
  background->object().type = ObjectType::Rectangle;
  background->object().name = stores_.texts.Own("sizing_grid");
  background->object().width = 3500;
  background->object().height = 4000;
  Style look = DefaultStyle(ObjectType::Rectangle);
  look.pen_style = 5;
  look.brush_hatch = 6;
  look.brush_color = 16777215;
  look.background_color = 16777215;
  background->object().style = stores_.looks.Intern(look);
  InsertLayoutObject(background);
  return {};
}

}  // namespace engine
