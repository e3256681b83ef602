#include "core/quoting.h"

#include "engine/escapes.h"

namespace flow {

std::string escape_value(std::string_view raw) {
  std::string out;
  out.reserve(raw.size() + 8);
  engine::AppendEscaped(out, raw);
  return out;
}

std::string unescape_value(std::string_view escaped) {
  std::string out;
  engine::DecodeEscapes(escaped, out);
  return out;
}

std::string quote_value(std::string_view raw) { return "'" + escape_value(raw) + "'"; }

}  // namespace flow
