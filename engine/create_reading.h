#pragma once
// The rules of a drawing file's commands that every target of a file follows alike (the
// document the canvas shows, and the lean store of the flow data): how a create's type,
// attributes and stacking key are read, and the words a refusal uses. A target keeps what it
// keeps of the object; what the file may say, and what is refused, is decided here once.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/command_reader.h"
#include "engine/object.h"
#include "engine/properties.h"
#include "engine/saved_attributes.h"
#include "engine/text_store.h"
#include "engine/words.h"

namespace engine {

// A text as a refusal quotes it: its first 64 bytes.
inline std::string QuotedForMessage(std::string_view text) {
  std::string out = "'";
  out.append(text.substr(0, 64));
  if (text.size() > 64) out += "...";
  out += "'";
  return out;
}

inline std::string UnknownObjectRefusal(std::string_view name) {
  return "unknown object " + QuotedForMessage(name);
}
inline std::string UnknownPropertyRefusal(std::string_view word) {
  return "unknown property " + QuotedForMessage(word);
}
// A file cannot point the control: "Canvas.Pointer=…" is taken and does nothing.
inline bool IsCanvasPointer(std::string_view name, std::string_view property) {
  return SameWord(name, "canvas") && SameWord(property, "pointer");
}

// Keys that a drawing file may give a drawn object.
inline constexpr std::int64_t kMinFileKey = -(std::int64_t{1} << 60);
inline constexpr std::int64_t kMaxFileKey = std::int64_t{1} << 60;

// Drawn objects that a file gives no key take the next key in front of all, this far apart, so
// that an object can later be put between two others without renumbering.
inline constexpr std::int64_t kDrawnKeyStep = 1024;

// The stacking key a create line gave, if it gave one.
struct GivenKey {
  bool given = false;
  std::int64_t key = 0;
};

// A stacking key as a drawing file may give it; false for any other value.
inline bool ParseFileKey(std::string_view value, std::int64_t& key) {
  return ParseNumberInto(value, key) && key >= kMinFileKey && key <= kMaxFileKey;
}

// Starts a create of `type`: the object and its look as the type starts them. Answers "" or
// why the type is refused.
inline std::string StartCreateOf(std::string_view type, Object& object, Style& look) {
  auto known = FindType(type);
  if (!known) return "unknown object type " + QuotedForMessage(type);
  object.type = *known;
  object.style = &DefaultStyle(*known);
  look = DefaultStyle(*known);
  return {};
}

// One attribute of a create; a drawing file's may also be its stacking key ("stack").
ENGINE_HOT_INLINE bool ApplyCreateAttribute(Object& object, Style& look, GivenKey& key,
                                            TextStore& texts, std::string_view word,
                                            std::string_view value, bool fromFile,
                                            std::string& error) {
  auto property = FindProp(word);
  if (property) return SetProp(object, look, texts, *property, value, true, error);
  if (fromFile && SameWord(word, "stack")) {
    if (!ParseFileKey(value, key.key)) {
      error = "invalid stacking key " + QuotedForMessage(value);
      return false;
    }
    key.given = true;
    return true;
  }
  error = UnknownPropertyRefusal(word);
  return false;
}

// A create line of a saved drawing: its attributes in the saved order (engine/saved_attributes.h),
// then its stacking key; `afterName(name)` is called once the name is read. Answers the position
// after what was read, or npos when a value was refused (then `error` says why); any other
// shape is left to the general reader, which reads it the same way or says why not.
template <typename AfterName>
ENGINE_HOT_INLINE std::size_t ReadSavedCreateRun(std::string_view text, std::size_t pos,
                                                 Object& object, Style& look, GivenKey& key,
                                                 TextStore& texts, std::string& scratch,
                                                 std::string& error, AfterName afterName) {
  pos = ReadSavedAttributes(text, pos, object, look, texts, scratch, error, afterName);
  if (pos == std::string_view::npos) return pos;
  constexpr std::string_view kLead = " stack=";
  if (text.substr(pos, kLead.size()) != kLead) return pos;
  std::size_t start = pos + kLead.size();
  std::size_t end = reader_detail::BareValueEndAt(text, start);
  std::int64_t given;
  if (end == start || end >= text.size() || !ParseFileKey(text.substr(start, end - start), given))
    return pos;
  key = {true, given};
  return end;
}

// Why a complete create cannot join the drawing: no name, a name in use, or (in a file) a
// stacking key in use; "" when it can.
inline std::string CreateRefusal(const Object& object, bool nameInUse, bool keyInUse,
                                 std::int64_t key) {
  if (object.name.empty()) return std::string("create ") + TypeName(object.type) + ": no name given";
  if (nameInUse) return "an object named " + QuotedForMessage(object.name) + " already exists";
  if (keyInUse) return "stacking key " + std::to_string(key) + " is in use";
  return {};
}

}  // namespace engine
