#pragma once
// The ~ escapes of quoted values: ~' ~" ~~ ~r ~n ~t (letters in either case when read). A
// tilde before any other character, or at the very end, stands for itself.

#include <string>
#include <string_view>

#include "engine/properties.h"  // ENGINE_HOT_INLINE

namespace engine {

// Appends `text` with every quote, tilde, carriage return, line feed and tab escaped, so that
// between quotes it reads back unchanged.
inline void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\'': out += "~'"; break;
      case '"': out += "~\""; break;
      case '~': out += "~~"; break;
      case '\r': out += "~r"; break;
      case '\n': out += "~n"; break;
      case '\t': out += "~t"; break;
      default: out += c;
    }
  }
}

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

// The closing quote of the quoted value whose opening quote is at `open` (a ~ escapes the
// character after it), or npos when there is none; `escaped` tells whether a ~ was met.
ENGINE_HOT_INLINE std::size_t QuoteEndAt(std::string_view text, std::size_t open, bool& escaped) {
  const char quote = text[open];
  escaped = false;
  for (std::size_t p = open + 1; p < text.size();) {
    char c = text[p];
    if (c == quote) return p;
    if (c == '~' && p + 1 < text.size()) {
      escaped = true;
      p += 2;
      continue;
    }
    ++p;
  }
  return std::string_view::npos;
}

}  // namespace engine
