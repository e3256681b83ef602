#include "engine/lean_drawing.h"

#include <type_traits>

#include "engine/command_reader.h"
#include "engine/fitted_room.h"
#include "engine/document.h"
#include "engine/line_shares.h"

namespace engine {
namespace {

// A reader's texts stay with the drawing once it is read: its store starts small and grows
// in blocks of at most this size.
constexpr std::size_t kReaderTextBlockBytes = std::size_t{256} << 10;

// What the lean object keeps of a complete engine object with the look `look`.
LeanDrawing::Object LeanOf(const engine::Object& object, const Style& look) {
  LeanDrawing::Object lean;
  lean.name = object.name;
  lean.text = object.text;
  lean.tag = object.tag;
  lean.filename = object.filename;
  lean.type = object.type;
  lean.visible = look.visible;
  lean.detailBand = look.band == kDetailBand;
  lean.place = object.type == ObjectType::Line
                   ? std::array<int, 4>{object.x1, object.y1, object.x2, object.y2}
                   : std::array<int, 4>{object.x, object.y, object.width, object.height};
  return lean;
}

// The place field that property `id` sets on an object of `type`, or null for one the lean
// object does not keep.
int* PlaceField(LeanDrawing::Object& lean, PropId id) {
  const bool line = lean.type == ObjectType::Line;
  switch (id) {
    case PropId::X: return line ? nullptr : &lean.place[0];
    case PropId::Y: return line ? nullptr : &lean.place[1];
    case PropId::Width: return line ? nullptr : &lean.place[2];
    case PropId::Height: return line ? nullptr : &lean.place[3];
    case PropId::X1: return line ? &lean.place[0] : nullptr;
    case PropId::Y1: return line ? &lean.place[1] : nullptr;
    case PropId::X2: return line ? &lean.place[2] : nullptr;
    case PropId::Y2: return line ? &lean.place[3] : nullptr;
    default: return nullptr;
  }
}

// A create being read: the object as the grammar fills it (its look is read, checked and
// dropped) and its stacking key.
struct PendingLean {
  engine::Object object;
  Style look;
  GivenKey key;
};

}  // namespace

// Runs a file line's commands as the parser reads them, as a document's runner does.
class LeanDrawing::FileLineRunner final : public CommandSink {
 public:
  explicit FileLineRunner(LeanDrawing& drawing) : drawing_(drawing) {}
  bool BeginCreate(std::string_view type) override {
    pending_ = PendingLean{};
    return Ok(StartCreateOf(type, pending_.object, pending_.look));
  }
  ENGINE_HOT_INLINE bool CreateAttribute(std::string_view word, const Value& value) override {
    return ApplyCreateAttribute(pending_.object, pending_.look, pending_.key, texts(), word,
                                value.text, true, error);
  }
  std::size_t ReadAttributeRun(std::string_view text, std::size_t pos) {
    return ReadSavedCreateRun(text, pos, pending_.object, pending_.look, pending_.key, texts(),
                              scratch_, error, [](std::string_view) {});
  }
  bool EndCreate() override {
    const Object lean = LeanOf(pending_.object, pending_.look);
    return Ok(drawing_.Add(lean, pending_.look.label, pending_.key, NameIndex<Entry>::HashOf(lean.name)));
  }
  bool Destroy(std::string_view name) override { return Ok(drawing_.Destroy(name)); }
  bool Assign(std::string_view name, std::string_view property, const Value& value) override {
    return Ok(drawing_.Assign(name, property, value.text));
  }

 private:
  TextStore& texts() { return *drawing_.texts_.front(); }
  bool Ok(std::string result) {
    if (result.empty()) return true;
    error = std::move(result);
    return false;
  }
  LeanDrawing& drawing_;
  PendingLean pending_;
  std::string scratch_;
};

// Reads one line as a lone create; anything else on it is left to the drawing (see
// Document::CreatePreparer, whose outcomes these are).
class LeanDrawing::CreatePreparer::Sink final : public CommandSink {
 public:
  explicit Sink(TextStore& texts) : texts_(texts) {}

  void Reset() {
    pending = PendingLean{};
    started = ended = other = false;
    error.clear();
  }
  bool BeginCreate(std::string_view type) override {
    if (started) return Defer();
    started = true;
    error = StartCreateOf(type, pending.object, pending.look);
    return error.empty();
  }
  ENGINE_HOT_INLINE bool CreateAttribute(std::string_view word, const Value& value) override {
    return ApplyCreateAttribute(pending.object, pending.look, pending.key, texts_, word,
                                value.text, true, error);
  }
  std::size_t ReadAttributeRun(std::string_view text, std::size_t pos) {
    return ReadSavedCreateRun(text, pos, pending.object, pending.look, pending.key, texts_,
                              scratch_, error, [](std::string_view) {});
  }
  bool EndCreate() override {
    ended = true;
    return true;
  }
  bool Destroy(std::string_view) override { return Defer(); }
  bool Assign(std::string_view, std::string_view, const Value&) override { return Defer(); }

  PendingLean pending;
  bool started = false;
  bool ended = false;
  bool other = false;

 private:
  bool Defer() {
    other = true;
    return false;
  }
  TextStore& texts_;
  std::string scratch_;
};

LeanDrawing::CreatePreparer::CreatePreparer()
    : texts_(std::make_unique<TextStore>(kReaderTextBlockBytes)),
      sink_(std::make_unique<Sink>(*texts_)) {}
LeanDrawing::CreatePreparer::~CreatePreparer() = default;

LeanDrawing::CreatePreparer::Outcome LeanDrawing::CreatePreparer::Prepare(std::string_view line,
                                                                          std::string& error) {
  Sink& sink = *sink_;
  sink.Reset();
  std::string result = ReadCommands(line, sink);
  if (sink.other || (sink.ended && !result.empty()) || (result.empty() && !sink.ended)) {
    texts_->Release(sink.pending.object.name);
    return Outcome::Other;
  }
  if (!result.empty()) {
    texts_->Release(sink.pending.object.name);
    error = std::move(result);
    return Outcome::Refused;
  }
  const Object lean = LeanOf(sink.pending.object, sink.pending.look);
  prepared_.push_back({lean, sink.pending.look.label, sink.pending.key, NameIndex<Entry>::HashOf(lean.name)});
  return Outcome::Prepared;
}

LeanDrawing::FileLines::FileLines(LeanDrawing& drawing)
    : runner_(std::make_unique<FileLineRunner>(drawing)) {}
LeanDrawing::FileLines::~FileLines() = default;
std::string LeanDrawing::FileLines::Run(std::string_view line) { return ReadCommands(line, *runner_); }

LeanDrawing::LeanDrawing() { texts_.push_back(std::make_unique<TextStore>()); }
// Entries hold handles and numbers only: their pool frees them with its blocks.
static_assert(std::is_trivially_destructible_v<LeanDrawing::Object>);
LeanDrawing::~LeanDrawing() = default;

const LeanDrawing::Object* LeanDrawing::Find(std::string_view name) const {
  const Entry* entry = byName_.Find(name);
  return entry ? &entry->object() : nullptr;
}

std::size_t LeanDrawing::HeldBytes() const {
  std::size_t bytes = pool_.Bytes() + creation_.capacity() * sizeof(Entry*) + byName_.Bytes();
  for (const auto& store : texts_) bytes += store->Bytes();
  bytes += labels_.bucket_count() * sizeof(void*) + labels_.size() * (sizeof(void*) * 2 + sizeof(Text) * 2);
  return bytes;
}

void LeanDrawing::ReserveObjects(std::size_t objects) {
  creation_.reserve(objects);
  byName_.RebuildFrom(creation_, objects);
}

void LeanDrawing::FitRoomToObjects() { engine::FitRoomToObjects(creation_, byName_); }

void LeanDrawing::MakeRoomForName() { byName_.MakeRoomFrom(creation_); }

std::string LeanDrawing::BuildLayout(std::string_view layout) {
  // The layout's own objects are the document's: they are read off a document that builds it.
  Document reference;
  if (std::string error = reference.BuildLayout(layout); !error.empty()) return error;
  layout_.assign(layout);
  for (const engine::Object* own : reference.CreationOrder()) {
    Object lean = LeanOf(*own, own->look());
    lean.name = texts_.front()->Own(own->name);
    lean.text = texts_.front()->Intern(own->text);
    lean.tag = texts_.front()->Intern(own->tag);
    lean.filename = texts_.front()->Intern(own->filename);
    MakeRoomForName();
    auto* entry = pool_.New();
    entry->object() = lean;
    entry->creation_slot = static_cast<std::uint32_t>(creation_.size());
    creation_.push_back(entry);
    byName_.Insert(entry);
  }
  return {};
}

std::string LeanDrawing::ReadLines(std::string_view lines, std::size_t firstLine,
                                   const ReadOptions& options, LineRefusal* refusal) {
  return line_detail::ReadLinesInto(lines, firstLine, *this, options, refusal);
}

int LeanDrawing::InsertRow(int row) {
  // As a document: a row needs a layout, whose columns hold it.
  if (layout_.empty() || row != 0) return -1;
  return ++rows_;
}

Text LeanDrawing::LabelOf(const Object& object) const {
  const auto found = labels_.find(&object);
  return found == labels_.end() ? Text() : found->second;
}

std::string LeanDrawing::Add(const Object& object, Text label, const GivenKey& key,
                             std::uint64_t nameHash) {
  engine::Object named;
  named.name = object.name;
  named.type = object.type;
  const std::string error =
      CreateRefusal(named, !object.name.empty() && byName_.Find(object.name, nameHash),
                    key.given && fileKeys_.Contains(key.key), key.key);
  if (!error.empty()) return error;
  // The key a document gives the object, so that a later line naming it is refused alike.
  std::int64_t used = key.key;
  if (!key.given) {
    used = frontKey_ += kDrawnKeyStep;
  } else if (key.key > frontKey_) {
    frontKey_ = key.key;
  }
  fileKeys_.Insert(used);
  MakeRoomForName();
  auto* entry = pool_.New();
  entry->object() = object;
  entry->creation_slot = static_cast<std::uint32_t>(creation_.size());
  creation_.push_back(entry);
  byName_.Insert(entry, nameHash);
  if (!label.empty()) labels_[entry] = label;
  return {};
}

std::string LeanDrawing::AddPrepared(CreatePreparer& preparer, std::size_t index) {
  // The reader's texts stay with the drawing, which its objects point into.
  if (preparer.texts_) texts_.push_back(std::move(preparer.texts_));
  const CreatePreparer::Prepared& prepared = preparer.prepared_[index];
  return Add(prepared.object, prepared.label, prepared.key, prepared.nameHash);
}

void LeanDrawing::PrefetchPrepared(const CreatePreparer& preparer, std::size_t index) const {
  byName_.Prefetch(preparer.prepared_[index].nameHash);
}

std::string LeanDrawing::Destroy(std::string_view name) {
  Entry* entry = byName_.Find(name);
  if (!entry) return UnknownObjectRefusal(name);
  byName_.Erase(entry);
  labels_.erase(entry);
  creation_[entry->creation_slot] = nullptr;
  pool_.Delete(entry);
  return {};
}

std::string LeanDrawing::Assign(std::string_view name, std::string_view property,
                                std::string_view value) {
  if (IsCanvasPointer(name, property)) return {};
  Entry* entry = byName_.Find(name);
  if (!entry) return UnknownObjectRefusal(name);
  auto id = FindProp(property);
  if (!id) return UnknownPropertyRefusal(property);
  // The value is read as the document reads it, into an object of the same type; the lean
  // object takes what it keeps of it.
  engine::Object read;
  read.type = entry->type;
  Style look = DefaultStyle(entry->type);
  std::string error;
  if (!SetProp(read, look, *texts_.front(), *id, value, false, error)) return error;
  const Object assigned = LeanOf(read, look);
  switch (*id) {
    case PropId::Text: entry->text = assigned.text; break;
    case PropId::Tag: entry->tag = assigned.tag; break;
    case PropId::Filename: entry->filename = assigned.filename; break;
    case PropId::Label:
      if (look.label.empty()) {
        labels_.erase(entry);
      } else {
        labels_[entry] = look.label;
      }
      break;
    case PropId::Visible: entry->visible = assigned.visible; break;
    case PropId::Band: entry->detailBand = assigned.detailBand; break;
    default:
      if (int* field = PlaceField(*entry, *id))
        *field = assigned.place[static_cast<std::size_t>(field - entry->place.data())];
  }
  return {};
}

}  // namespace engine
