#include "core/xml_text.h"

#include <cstdint>

#include "engine/utf8.h"
#include "xml/xml_char.h"

namespace flow {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

void append_xml_escaped(std::string& out, std::string_view text) {
  while (!text.empty()) {
    std::uint32_t code = 0;
    const std::size_t length = engine::DecodeUtf8(text, code);
    if (length == 0 || !xml::is_xml_char(code)) {
      out += kReplacement;
      text.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
    switch (code) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // A reader turns a literal tab or line break in an attribute into a blank.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
}

}  // namespace flow
