#include "canvas/quoting.h"

namespace flow {

std::string escape_value(std::string_view raw) {
  std::string out;
  out.reserve(raw.size() + 8);
  for (char c : raw) {
    switch (c) {
      case '~': out += "~~"; break;
      case '\'': out += "~'"; break;
      case '"': out += "~\""; break;
      case '\r': out += "~r"; break;
      case '\n': out += "~n"; break;
      case '\t': out += "~t"; break;
      default: out += c;
    }
  }
  return out;
}

std::string quote_value(std::string_view raw) { return "'" + escape_value(raw) + "'"; }

}  // namespace flow
