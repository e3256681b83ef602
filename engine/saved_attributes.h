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

#include "engine/command_reader.h"
#include "engine/escapes.h"
#include "engine/file_format.h"
#include "engine/properties.h"

namespace engine {

// The properties a create line gives, in the order written: the name, then every other
// property of the file's first version but the type (which the create word carries). The
// properties of later versions follow the stacking key, where they are used at all
// (engine/file_format.h).
inline constexpr std::size_t kSavedPropCount = [] {
  std::size_t n = 0;
  for (int i = 0; i < static_cast<int>(PropId::Count); ++i) {
    auto id = static_cast<PropId>(i);
    if (id != PropId::Type && FileFormatOf(id) == kFirstFileFormat) ++n;
  }
  return n;
}();
inline constexpr std::array<PropId, kSavedPropCount> kSavedOrder = [] {
  std::array<PropId, kSavedPropCount> order{};
  std::size_t n = 0;
  order[n++] = PropId::Name;
  for (int i = 0; i < static_cast<int>(PropId::Count); ++i) {
    auto id = static_cast<PropId>(i);
    if (id != PropId::Name && id != PropId::Type && FileFormatOf(id) == kFirstFileFormat)
      order[n++] = id;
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

// Step I: reads " <word>=<value>" at `pos` into `object` and moves `pos` past it. False,
// with `pos` unchanged, when the text there is not in the saved form, or when the value was
// refused (then `refused` is set and `error` says why).
template <std::size_t I>
ENGINE_HOT_INLINE bool ReadStep(std::string_view text, std::size_t& pos, Object& object, Style& look,
                                TextStore& texts, std::string& scratch, std::string& error,
                                bool& refused) {
  constexpr Lead lead = kLeads[I];
  constexpr PropId id = kSavedOrder[I];
  if (text.size() - pos <= lead.size || !SameLead<lead.size>(text.data() + pos, kLeads[I].chars))
    return false;
  std::size_t at = pos + lead.size;
  std::string_view value;
  if (text[at] == '\'' || text[at] == '"') {
    bool escaped;
    std::size_t close = QuoteEndAt(text, at, escaped);
    if (close == std::string_view::npos) return false;  // unterminated: the general reader says so
    value = std::string_view(text.data() + at + 1, close - at - 1);
    if (escaped) {
      DecodeEscapes(value, scratch);
      value = scratch;
    }
    at = close + 1;
  } else {
    if (reader_detail::ClassOf(text[at]) & reader_detail::kEndsBareValue)
      return false;  // blanks or nothing after '='
    std::size_t valueEnd = reader_detail::BareValueEndAt(text, at);
    if (valueEnd >= text.size()) return false;  // no ')' after it: the general reader says so
    value = std::string_view(text.data() + at, valueEnd - at);
    at = valueEnd;
  }
  if (!SetProp(object, look, texts, id, value, true, error)) {
    refused = true;
    return false;
  }
  pos = at;
  return true;
}

// Steps 1 + I...: each runs only while every step before it read its attribute.
template <std::size_t... I>
ENGINE_HOT_INLINE void ReadLaterSteps(std::string_view text, std::size_t& pos, Object& object,
                                      Style& look, TextStore& texts, std::string& scratch, std::string& error,
                                      bool& refused, std::index_sequence<I...>) {
  (ReadStep<I + 1>(text, pos, object, look, texts, scratch, error, refused) && ...);
}

}  // namespace saved_detail

// Reads from `pos` (just after a create's '(') as many attributes as are written in the saved
// order and form, into `object` and its `look` (texts shared through `texts`), and calls `afterName(name)`
// once the name is read. Answers the position after the last attribute read (`pos` itself
// when none was), or npos when a value was refused (then `error` says why).
template <typename AfterName>
ENGINE_HOT_INLINE std::size_t ReadSavedAttributes(std::string_view text, std::size_t pos,
                                                  Object& object, Style& look, TextStore& texts,
                                                  std::string& scratch, std::string& error,
                                                  AfterName afterName) {
  static_assert(kSavedOrder[0] == PropId::Name);
  bool refused = false;
  if (saved_detail::ReadStep<0>(text, pos, object, look, texts, scratch, error, refused)) {
    afterName(object.name.view());
    saved_detail::ReadLaterSteps(text, pos, object, look, texts, scratch, error, refused,
                                 std::make_index_sequence<kSavedPropCount - 1>{});
  }
  return refused ? std::string_view::npos : pos;
}

}  // namespace engine
