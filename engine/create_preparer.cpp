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
  explicit Sink(ObjectPool<Entry>& pool) : pool_(pool) {}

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
    return ApplyAttribute(pending, word, value.text, Source::File, error);
  }
  std::size_t ReadAttributeRun(std::string_view text, std::size_t pos) {
    return ReadSavedAttributeRun(text, pos, pending, scratch_, error, nullptr);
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
  std::string scratch_;
};

Document::CreatePreparer::CreatePreparer() : sink_(std::make_unique<Sink>(pool_)) {}
Document::CreatePreparer::~CreatePreparer() = default;

Document::CreatePreparer::Outcome Document::CreatePreparer::Prepare(std::string_view line,
                                                                    std::string& error) {
  Sink& sink = *sink_;
  sink.Reset();
  std::string result = ReadCommands(line, sink);
  // A create followed by anything at all (even malformed text) takes effect before the rest
  // of the line is refused, so only the document can tell what the line amounts to.
  if (sink.other || (sink.ended && !result.empty()) || (result.empty() && !sink.ended)) {
    sink.pending = PendingCreate{};
    return Outcome::Other;
  }
  if (!result.empty()) {
    sink.pending = PendingCreate{};
    error = std::move(result);
    return Outcome::Refused;
  }
  sink.pending.nameHash = NameIndex<Entry>::HashOf(sink.pending.entry->object.name);
  prepared_.push_back(std::move(sink.pending));
  return Outcome::Prepared;
}

void Document::AdoptStorage(CreatePreparer& preparer) { pool_.Adopt(preparer.pool_); }

std::string Document::AddPrepared(CreatePreparer& preparer, std::size_t index) {
  PendingCreate& prepared = preparer.prepared_[index];
  PendingCreate mine;
  // From here on the object belongs to this document's storage.
  mine.entry = EntryPtr(prepared.entry.release(), EntryDeleter{&pool_});
  mine.hasKey = prepared.hasKey;
  mine.key = prepared.key;
  return FinishCreate(mine, Source::File, prepared.nameHash);
}

void Document::PrefetchPrepared(const CreatePreparer& preparer, std::size_t index) const {
  const PendingCreate& prepared = preparer.prepared_[index];
  byName_.Prefetch(prepared.nameHash);
  // The entry was written on another thread: its first line (links, name) is read and
  // written when it is added.
  __builtin_prefetch(prepared.entry.get(), 1);
}

}  // namespace engine
