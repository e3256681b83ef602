#include "core/step_names.h"

#include "core/object_kinds.h"
#include "core/value_text.h"
#include "engine/utf8.h"

namespace flow {
namespace {

// The text a new caption or text block shows until it is named: no name to show yet.
constexpr const char* kUnnamedText = "none";
// How much of a block's text a step's name shows, in characters.
constexpr std::size_t kShownCharacters = 16;

// The first `count` characters of a text, on one line.
std::string shortened(const std::string& text, std::size_t count) {
  const std::size_t bytes = engine::Utf8PrefixBytes(text, count);
  std::string out = text.substr(0, bytes);
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return bytes < text.size() ? out + "…" : out;
}

}  // namespace

std::string step_object(const engine::Canvas& canvas, const std::string& name) {
  if (kinds::is_connector_segment(name)) return kinds::connector_of_segment(name);
  const std::string block = kinds::shape_or_self(name);
  if (!kinds::is_shape(block) && !kinds::is_text_block(block)) return block;
  const engine::Object* holder = canvas.Find(kinds::text_holder_of(block));
  if (!holder || is_blank(holder->text) || holder->text == kUnnamedText) return block;
  return block + "（" + shortened(holder->text, kShownCharacters) + "）";
}

}  // namespace flow
