#pragma once
// The attributes of a create line in the order and form the drawing file writes them:
// "name=<name>" right after the '(', then " <word>=<value>" for every other property in the
// order of kSavedOrder. Opening a drawing reads these with code made for that order: each
// step compares its own blank, word and '=' as a constant and writes its own field, so no
// word is looked up and no switch chooses the field. The steps accept only what the general
// reader would read as the same word and value; at the first attribute written any other way
// they stop, and the general reader goes on from there with the same result.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/escapes.h"
#include "engine/properties.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

// The properties a create line gives, in the order written: the name, then every other
// property but the type (which the create word carries).
inline constexpr std::size_t kSavedPropCount = static_cast<std::size_t>(PropId::Count) - 1;
inline constexpr std::array<PropId, kSavedPropCount> kSavedOrder = [] {
  std::array<PropId, kSavedPropCount> order{};
  std::size_t n = 0;
  order[n++] = PropId::Name;
  for (int i = 0; i < static_cast<int>(PropId::Count); ++i) {
    auto id = static_cast<PropId>(i);
    if (id != PropId::Name && id != PropId::Type) order[n++] = id;
  }
  return order;
}();

namespace saved_detail {

// What precedes step I's value: "name=" for the first, " <word>=" for the others.
struct Lead {
  char chars[32] = {};
  std::size_t size = 0;
};
inline constexpr std::array<Lead, kSavedPropCount> kLeads = [] {
  std::array<Lead, kSavedPropCount> leads{};
  for (std::size_t i = 0; i < kSavedPropCount; ++i) {
    Lead& lead = leads[i];
    if (i > 0) lead.chars[lead.size++] = ' ';
    for (char c : prop_detail::kPropNames[static_cast<std::size_t>(kSavedOrder[i])])
      lead.chars[lead.size++] = c;
    lead.chars[lead.size++] = '=';
  }
  return leads;
}();

// Whether the N bytes at `p` are those of `lead` (a constant): a few word comparisons, the
// last overlapping the one before, where a library call would cost more than the rest of
// the step.
template <std::size_t N>
ENGINE_HOT_INLINE bool SameLead(const char* p, const char* lead) {
  using prop_detail::Load4;
  using prop_detail::Load8;
  if constexpr (N >= 16) {
    static_assert(N <= 24);
    return Load8(p) == Load8(lead) && Load8(p + 8) == Load8(lead + 8) &&
           Load8(p + N - 8) == Load8(lead + N - 8);
  } else if constexpr (N >= 8) {
    return Load8(p) == Load8(lead) && Load8(p + N - 8) == Load8(lead + N - 8);
  } else if constexpr (N >= 4) {
    return Load4(p) == Load4(lead) && Load4(p + N - 4) == Load4(lead + N - 4);
  } else {
    static_assert(N == 3);
    return p[0] == lead[0] && p[1] == lead[1] && p[2] == lead[2];
  }
}

// Blanks and ')' end an unquoted value; tested as bits of one word, without a branch.
ENGINE_HOT_INLINE bool EndsBareValue(char c) {
  constexpr std::uint64_t kEnds = (1ull << ' ') | (1ull << '\t') | (1ull << '\n') |
                                  (1ull << '\v') | (1ull << '\f') | (1ull << '\r') |
                                  (1ull << ')');
  auto code = static_cast<unsigned char>(c);
  return code < 64 && ((kEnds >> code) & 1);
}

// End of an unquoted value starting at `p`: the next blank or ')', or `end`.
ENGINE_HOT_INLINE const char* BareValueEnd(const char* p, const char* end) {
#ifdef __SSE2__
  for (; end - p >= 16; p += 16) {
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i blank = _mm_or_si128(
        _mm_cmpeq_epi8(c, _mm_set1_epi8(' ')),
        _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8('\t' - 1)),
                      _mm_cmplt_epi8(c, _mm_set1_epi8('\r' + 1))));
    auto ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(blank, _mm_cmpeq_epi8(c, _mm_set1_epi8(')')))));
    if (ends) return p + std::countr_zero(ends);
  }
#endif
  while (p < end && !EndsBareValue(*p)) ++p;
  return p;
}

// Step I: reads " <word>=<value>" at `pos` into `object` and moves `pos` past it. False,
// with `pos` unchanged, when the text there is not in the saved form, or when the value was
// refused (then `refused` is set and `error` says why).
template <std::size_t I>
ENGINE_HOT_INLINE bool ReadStep(std::string_view text, std::size_t& pos, Object& object,
                                std::string& scratch, std::string& error, bool& refused) {
  constexpr Lead lead = kLeads[I];
  constexpr PropId id = kSavedOrder[I];
  const char* p = text.data() + pos;
  const char* end = text.data() + text.size();
  if (static_cast<std::size_t>(end - p) <= lead.size ||
      !SameLead<lead.size>(p, kLeads[I].chars))
    return false;
  p += lead.size;
  std::string_view value;
  if (*p == '\'' || *p == '"') {
    char quote = *p;
    const char* begin = p + 1;
    bool escaped = false;
    const char* q = begin;
    while (q < end && *q != quote) {
      if (*q == '~' && q + 1 < end) {
        escaped = true;
        ++q;
      }
      ++q;
    }
    if (q >= end) return false;  // unterminated: the general reader reports it
    value = std::string_view(begin, static_cast<std::size_t>(q - begin));
    if (escaped) {
      DecodeEscapes(value, scratch);
      value = scratch;
    }
    p = q + 1;
  } else {
    if (EndsBareValue(*p)) return false;  // blanks or nothing after '='
    const char* valueEnd = BareValueEnd(p, end);
    if (valueEnd >= end) return false;  // no ')' after it: the general reader reports it
    value = std::string_view(p, static_cast<std::size_t>(valueEnd - p));
    p = valueEnd;
  }
  if (!SetProp(object, id, value, true, error)) {
    refused = true;
    return false;
  }
  pos = static_cast<std::size_t>(p - text.data());
  return true;
}

// Steps 1 + I...: each runs only while every step before it read its attribute.
template <std::size_t... I>
ENGINE_HOT_INLINE void ReadLaterSteps(std::string_view text, std::size_t& pos, Object& object,
                                      std::string& scratch, std::string& error, bool& refused,
                                      std::index_sequence<I...>) {
  (ReadStep<I + 1>(text, pos, object, scratch, error, refused) && ...);
}

}  // namespace saved_detail

// Reads from `pos` (just after a create's '(') as many attributes as are written in the saved
// order and form, into `object`, and calls `afterName(name)` once the name is read. Answers the
// position after the last attribute read (`pos` itself when none was), or npos when a value
// was refused (then `error` says why).
template <typename AfterName>
ENGINE_HOT_INLINE std::size_t ReadSavedAttributes(std::string_view text, std::size_t pos,
                                                  Object& object, std::string& scratch,
                                                  std::string& error, AfterName afterName) {
  static_assert(kSavedOrder[0] == PropId::Name);
  bool refused = false;
  if (saved_detail::ReadStep<0>(text, pos, object, scratch, error, refused)) {
    afterName(std::string_view(object.name));
    saved_detail::ReadLaterSteps(text, pos, object, scratch, error, refused,
                                 std::make_index_sequence<kSavedPropCount - 1>{});
  }
  return refused ? std::string_view::npos : pos;
}

}  // namespace engine
