#include "engine/snapshot.h"

#include <new>
#include <unordered_map>

#include "engine/command_parser.h"
#include "engine/document.h"
#include "engine/properties.h"
#include "engine/psr_file.h"
#include "engine/words.h"

namespace engine {
namespace {

// The object with its texts and look kept in `stores`; `looks` remembers the looks copied.
Object OwnCopy(const Object& object, ValueStores& stores,
               std::unordered_map<const Style*, const Style*>& looks) {
  TextStore& texts = stores.texts;
  Object copy = object;
  copy.name = texts.Own(object.name);
  copy.text = texts.Intern(object.text);
  copy.tag = texts.Intern(object.tag);
  copy.filename = texts.Intern(object.filename);
  auto [known, fresh] = looks.try_emplace(object.style, nullptr);
  if (fresh) {
    Style look = object.look();
    look.font_face = texts.Intern(look.font_face);
    look.label = texts.Intern(look.label);
    known->second = stores.looks.Intern(look);
  }
  copy.style = known->second;
  return copy;
}

}  // namespace

Snapshot::Snapshot(const Document& document)
    : layout_(document.Layout()), stores_(std::make_unique<ValueStores>()), rows_(document.RowCount()) {
  objects_.reserve(document.Count());
  layoutObject_.reserve(document.Count());
  // Its own copy of every text and look: the document's stores go on changing on its thread.
  std::unordered_map<const Style*, const Style*> looks;
  document.ForEachCreated([&](const Object& object) {
    objects_.push_back(OwnCopy(object, *stores_, looks));
    layoutObject_.push_back(document.IsLayoutObject(object));
    return true;
  });
}

Snapshot::Snapshot(const Snapshot& other)
    : layout_(other.layout_),
      stores_(std::make_unique<ValueStores>()),
      layoutObject_(other.layoutObject_),
      rows_(other.rows_) {
  objects_.reserve(other.objects_.size());
  std::unordered_map<const Style*, const Style*> looks;
  for (const Object& object : other.objects_) objects_.push_back(OwnCopy(object, *stores_, looks));
}

Snapshot::Snapshot(Snapshot&&) noexcept = default;
Snapshot& Snapshot::operator=(Snapshot&&) noexcept = default;
Snapshot::~Snapshot() = default;

Object* Snapshot::FindObject(std::string_view name) {
  for (Object& object : objects_)
    if (object.name == name) return &object;
  return nullptr;
}

const Object* Snapshot::Find(std::string_view name) const {
  return const_cast<Snapshot*>(this)->FindObject(name);
}

std::string Snapshot::Modify(std::string_view commands) {
  std::vector<Command> parsed;
  std::string error = CollectCommands(commands, parsed);
  if (!error.empty()) return error;
  for (const Command& command : parsed) {
    if (command.kind == Command::Kind::Create) return "a snapshot takes no new objects";
    // The control's pointer is no part of a drawing.
    if (command.kind == Command::Kind::Assign && SameWord(command.name, "canvas") &&
        SameWord(command.property, "pointer"))
      continue;
    Object* object = FindObject(command.name);
    if (!object) return "unknown object '" + std::string(command.name) + "'";
    if (command.kind == Command::Kind::Destroy) {
      const auto at = object - objects_.data();
      stores_->texts.Release(object->name);
      objects_.erase(objects_.begin() + at);
      layoutObject_.erase(layoutObject_.begin() + at);
      continue;
    }
    auto id = FindProp(command.property);
    if (!id) return "unknown property '" + std::string(command.property) + "'";
    if (!AssignProp(*object, *stores_, *id, command.value.text(), error)) return error;
  }
  return {};
}

std::vector<WrittenObject> Snapshot::Written(const LeaveOutNames& leaveOut) const {
  std::vector<WrittenObject> written;
  written.reserve(objects_.size());
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const bool layout = layoutObject_[i] != 0;
    if (!layout && leaveOut && leaveOut(objects_[i].name)) continue;
    written.push_back({&objects_[i], layout});
  }
  return written;
}

std::string Snapshot::Text(std::string_view comments, const LeaveOutNames& leaveOut) const {
  return WriteDrawing(layout_, Written(leaveOut), rows_, comments);
}

std::string Snapshot::SaveAs(const std::string& path, std::string_view comments,
                             const LeaveOutNames& leaveOut) const {
  std::vector<WrittenObject> written = Written(leaveOut);
  try {
    return AtomicSaveWith(path, [&](PutPiece put) {
             return WriteDrawingTo(layout_, written, rows_, comments, put);
           }).message;
  } catch (const std::bad_alloc&) {
    return "cannot save '" + path + "': out of memory";
  }
}

}  // namespace engine
