#pragma once
// The ~ escapes of quoted values: ~' ~" ~~ ~r ~n ~t (letters in either case). A tilde before
// any other character, or at the very end, stands for itself.

#include <string>
#include <string_view>

namespace engine {

// `raw`, the inside of a quoted value, with its escapes decoded into `out`.
inline void DecodeEscapes(std::string_view raw, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c != '~' || i + 1 >= raw.size()) {
      out += c;
      continue;
    }
    char next = raw[++i];
    switch (next) {
      case '\'': case '"': case '~': out += next; break;
      case 'r': case 'R': out += '\r'; break;
      case 'n': case 'N': out += '\n'; break;
      case 't': case 'T': out += '\t'; break;
      default:
        out += '~';
        out += next;
    }
  }
}

}  // namespace engine
