#pragma once
// UTF-8 as XML 1.0 holds it: one decoder for the reader and the writer, so that both agree on
// what a well-formed sequence and an XML character are.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace flow::xml {

// The length of the UTF-8 sequence at the front of `text` and its code point, or 0 when the
// bytes there are no well-formed sequence (overlong forms and surrogates included).
std::size_t decode_utf8(std::string_view text, std::uint32_t& code);

// The length a sequence that begins with `lead` has (1 to 4), or 0 for a byte no sequence
// begins with.
std::size_t utf8_length(unsigned char lead);

// The characters of XML 1.0 (tab, line feed and carriage return are the only controls).
inline bool is_xml_char(std::uint32_t code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

void append_utf8(std::string& out, std::uint32_t code);

}  // namespace flow::xml
