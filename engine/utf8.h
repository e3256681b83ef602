#pragma once
// UTF-8, the one encoding of every text the program holds: drawing files, captions, file
// names, the XML it writes. Every reader of UTF-8 bytes asks these functions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The length of the well-formed sequence at the front of `text`, with its code point in
// `code`; 0 when the bytes there are no such sequence (cut off, overlong, a surrogate, past
// U+10FFFF, or a byte that begins none).
std::size_t DecodeUtf8(std::string_view text, std::uint32_t& code);

// Appends the UTF-8 bytes of `code` (a code point up to U+10FFFF) to `out`.
void AppendUtf8(std::string& out, std::uint32_t code);

// A byte in the middle of a character.
inline bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes a character whose first byte is `lead` claims: 1 to 4, 0 for a byte in the
// middle of a character.
inline std::size_t Utf8LeadLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC0) return 0;
  if (lead < 0xE0) return 2;
  return lead < 0xF0 ? 3 : 4;
}

// Where the character that byte `at` belongs to begins (`at` itself on a first byte).
std::size_t Utf8CharStart(std::string_view text, std::size_t at);

// How many bytes the first `characters` characters of `text` take (all of a shorter text).
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t characters);

}  // namespace engine
