// Reading a drawing file's create lines away from the document (see CreatePreparer), and
// adding them to it afterwards in file order.

#include "engine/command_reader.h"
#include "engine/document.h"
#include "engine/saved_attributes.h"

namespace engine {

// Reads one line as a lone create. Anything else on the line (a destroy, an assignment, a
// second command) sets `other`: such a line depends on the drawing and is left to it.
class Document::CreatePreparer::Sink final : public CommandSink {
 public:
  Sink(ObjectPool<Entry>& pool, TextStore& texts) : pool_(pool), texts_(texts) {}

  void Reset() {
    pending = PendingCreate{};
    started = ended = other = false;
    error.clear();
  }

  bool BeginCreate(std::string_view type) override {
    if (started) return Defer();
    started = true;
    error = StartCreate(type, pool_, pending);
    return error.empty();
  }
  bool CreateAttribute(std::string_view word, const Value& value) override {
    return ApplyAttribute(pending, texts_, word, value.text, Source::File, error);
  }
  std::size_t ReadAttributeRun(std::string_view text, std::size_t pos) {
    return ReadSavedAttributeRun(text, pos, pending, texts_, scratch_, error, nullptr);
  }
  bool EndCreate() override {
    ended = true;
    return true;
  }
  bool Destroy(std::string_view) override { return Defer(); }
  bool Assign(std::string_view, std::string_view, const Value&) override { return Defer(); }

  PendingCreate pending;
  bool started = false;
  bool ended = false;
  bool other = false;

 private:
  bool Defer() {
    other = true;
    return false;
  }
  ObjectPool<Entry>& pool_;
  TextStore& texts_;
  std::string scratch_;
};

// A reader's objects are copied into the document as they are added, and the reader goes:
// its storage is taken from the heap in small blocks, which the next reader finds again.
constexpr std::size_t kReaderBlockBytes = std::size_t{64} << 10;

Document::CreatePreparer::CreatePreparer()
    : stores_(kReaderBlockBytes), pool_(kReaderBlockBytes), sink_(std::make_unique<Sink>(pool_, stores_.texts)) {}
Document::CreatePreparer::~CreatePreparer() = default;

Document::CreatePreparer::Outcome Document::CreatePreparer::Prepare(std::string_view line,
                                                                    std::string& error) {
  Sink& sink = *sink_;
  sink.Reset();
  std::string result = ReadCommands(line, sink);
  // A create followed by anything at all (even malformed text) takes effect before the rest
  // of the line is refused, so only the document can tell what the line amounts to.
  if (sink.other || (sink.ended && !result.empty()) || (result.empty() && !sink.ended)) {
    Drop(sink.pending);
    return Outcome::Other;
  }
  if (!result.empty()) {
    Drop(sink.pending);
    error = std::move(result);
    return Outcome::Refused;
  }
  // The object is complete: its look is shared now, in this reader's own store.
  Entry* entry = sink.pending.entry.release();
  entry->object().style = stores_.looks.Intern(sink.pending.look);
  prepared_.push_back({entry, sink.pending.key.given, sink.pending.key.key,
                       NameIndex<Entry>::HashOf(entry->object().name)});
  return Outcome::Prepared;
}

void Document::CreatePreparer::Drop(PendingCreate& pending) {
  if (pending.entry) stores_.texts.Release(pending.entry->object().name);
  pending.entry.reset();
}

std::string Document::AddPrepared(CreatePreparer& preparer, std::size_t index) {
  const Prepared& prepared = preparer.prepared_[index];
  // Copied into this document's own storage, its texts and look shared with the drawing's:
  // the reader's storage goes with the reader, and the drawing lies packed however many
  // readers read it.
  Entry* entry = pool_.New();
  Object& object = entry->object();
  object = prepared.entry->object();
  object.name = stores_.texts.Own(object.name);
  object.text = stores_.texts.Intern(object.text);
  object.tag = stores_.texts.Intern(object.tag);
  object.filename = stores_.texts.Intern(object.filename);
  auto [look, fresh] = preparer.looksHere_.try_emplace(object.style, nullptr);
  if (fresh) {
    Style shared = *object.style;
    shared.font_face = stores_.texts.Intern(shared.font_face);
    shared.label = stores_.texts.Intern(shared.label);
    look->second = stores_.looks.Intern(shared);
  }
  object.style = look->second;
  return AddCreated(entry, prepared.hasKey, prepared.key, Source::File, prepared.nameHash);
}

void Document::PrefetchPrepared(const CreatePreparer& preparer, std::size_t index) const {
  const Prepared& prepared = preparer.prepared_[index];
  byName_.Prefetch(prepared.nameHash);
  // The entry was written on another thread: its first line (links, name) is read and
  // written when it is added.
  __builtin_prefetch(prepared.entry, 1);
}

}  // namespace engine
