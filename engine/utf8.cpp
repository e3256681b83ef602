#include "engine/utf8.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

std::size_t DecodeUtf8(std::string_view text, std::uint32_t& code) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const std::size_t length = Utf8LeadLength(byte(0));
  static constexpr std::uint32_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (length == 0 || text.size() < length) return 0;
  if (length == 4 && byte(0) > 0xF7) return 0;
  code = byte(0) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsUtf8Continuation(byte(i))) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::size_t Utf8CharStart(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && IsUtf8Continuation(static_cast<unsigned char>(text[at]))) --at;
  return at;
}

std::size_t Utf8PrefixBytes(std::string_view text, std::size_t characters) {
  std::size_t counted = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsUtf8Continuation(static_cast<unsigned char>(text[i]))) continue;
    if (counted++ == characters) return i;
  }
  return text.size();
}

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    // Most of a drawing is ASCII: skip it sixteen (or eight) bytes at a time.
#ifdef __SSE2__
    // Sixty-four bytes per test while they are all ASCII, then sixteen.
    while (end - p >= 64) {
      const auto* block = reinterpret_cast<const __m128i*>(p);
      __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(block), _mm_loadu_si128(block + 1)),
                                 _mm_or_si128(_mm_loadu_si128(block + 2), _mm_loadu_si128(block + 3)));
      if (_mm_movemask_epi8(any)) break;
      p += 64;
    }
    while (end - p >= 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      if (_mm_movemask_epi8(block)) break;
      p += 16;
    }
#endif
    while (end - p >= 8) {
      std::uint64_t block;
      std::memcpy(&block, p, 8);
      if (block & 0x8080808080808080ull) break;
      p += 8;
    }
    if (p >= end) break;
    if (*p < 0x80) {
      ++p;
      continue;
    }
    std::uint32_t code = 0;
    const std::size_t length = DecodeUtf8({reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)}, code);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

}  // namespace engine
