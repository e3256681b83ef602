#pragma once
// The command text reader behind ParseCommands, as a template over the sink, so that a
// caller with a concrete (final) sink gets the handlers called directly and inlined: the
// reader calls a handler for every attribute of every line of a drawing file, and a call
// through the vtable per attribute is a large part of opening a big drawing.

#include <array>
#include <bit>
#include <string>
#include <string_view>

#include "engine/command_parser.h"
#include "engine/escapes.h"
#include "engine/properties.h"  // ENGINE_HOT_INLINE
#include "engine/words.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {
namespace reader_detail {

enum CharClass : unsigned char { kBlank = 1, kWord = 2, kDot = 4, kEndsBareValue = 8 };

constexpr std::array<unsigned char, 256> BuildCharClasses() {
  std::array<unsigned char, 256> of{};
  for (unsigned char c : {' ', '\t', '\r', '\n', '\f', '\v'}) of[c] = kBlank | kEndsBareValue;
  of[static_cast<unsigned char>(')')] = kEndsBareValue;
  for (int c = 'a'; c <= 'z'; ++c) of[c] = kWord;
  for (int c = 'A'; c <= 'Z'; ++c) of[c] = kWord;
  for (int c = '0'; c <= '9'; ++c) of[c] = kWord;
  of[static_cast<unsigned char>('_')] = kWord;
  of[static_cast<unsigned char>('.')] = kDot;
  return of;
}
inline constexpr std::array<unsigned char, 256> kClasses = BuildCharClasses();

inline unsigned char ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

#ifdef __SSE2__
// Sixteen characters at a time, for the runs of words and values: a loop that branches on
// every character mispredicts at the end of nearly every run, and those runs were the
// largest cost of reading a drawing file. Each answers a bit mask of the characters that
// end the run.
inline unsigned WordEnds(__m128i c, bool withDot) {
  auto in = [&](char low, char high) {
    return _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmplt_epi8(c, _mm_set1_epi8(static_cast<char>(high + 1))));
  };
  __m128i folded = _mm_or_si128(c, _mm_set1_epi8(0x20));  // letters to lower case
  __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                 _mm_cmplt_epi8(folded, _mm_set1_epi8('z' + 1)));
  __m128i word = _mm_or_si128(_mm_or_si128(letter, in('0', '9')),
                              _mm_cmpeq_epi8(c, _mm_set1_epi8('_')));
  if (withDot) word = _mm_or_si128(word, _mm_cmpeq_epi8(c, _mm_set1_epi8('.')));
  return ~static_cast<unsigned>(_mm_movemask_epi8(word)) & 0xFFFF;
}
inline unsigned BareValueEnds(__m128i c) {
  __m128i blank = _mm_or_si128(
      _mm_cmpeq_epi8(c, _mm_set1_epi8(' ')),
      _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8('\t' - 1)),
                    _mm_cmplt_epi8(c, _mm_set1_epi8('\r' + 1))));
  __m128i ends = _mm_or_si128(blank, _mm_cmpeq_epi8(c, _mm_set1_epi8(')')));
  return static_cast<unsigned>(_mm_movemask_epi8(ends));
}
#endif

// End of an unquoted value at `pos`: the next blank or ')', or the end of the text.
ENGINE_HOT_INLINE std::size_t BareValueEndAt(std::string_view text, std::size_t pos) {
#ifdef __SSE2__
  for (; text.size() - pos >= 16; pos += 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
    if (unsigned ends = BareValueEnds(block))
      return pos + static_cast<std::size_t>(std::countr_zero(ends));
  }
#endif
  while (pos < text.size() && !(ClassOf(text[pos]) & kEndsBareValue)) ++pos;
  return pos;
}


// Sink has the members of CommandSink (it may be CommandSink itself).
template <typename Sink>
class CommandReader {
 public:
  CommandReader(std::string_view text, Sink& sink) : text_(text), sink_(sink) {}

  std::string Run() {
    while (true) {
      SkipBlanks();
      if (AtEnd()) return {};
      if (!ParseCommand()) return error_.empty() ? sink_.error : error_;
    }
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  // The scanning steps take the text and a position and answer the new position, so that the
  // loop over a create's attributes keeps its cursor in a register. (A cursor kept in the
  // reader is stored and reloaded around every write the sink makes, since the compiler
  // cannot tell those writes from the reader's own members; that chain of stores and reloads
  // was most of the cost of reading a drawing file.)
  static std::size_t SkipBlanksAt(std::string_view text, std::size_t pos) {
    while (pos < text.size() && (ClassOf(text[pos]) & kBlank)) ++pos;
    return pos;
  }
  // End of the word at `pos`: letters, digits, '_', and '.' when `withDot`.
  ENGINE_HOT_INLINE static std::size_t WordEndAt(std::string_view text, std::size_t pos,
                                                 bool withDot) {
#ifdef __SSE2__
    // Sixteen characters at a time: a loop that branches on every character mispredicts at
    // the end of nearly every word.
    for (; text.size() - pos >= 16; pos += 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
      if (unsigned ends = WordEnds(block, withDot))
        return pos + static_cast<std::size_t>(std::countr_zero(ends));
    }
#endif
    unsigned char classes = withDot ? (kWord | kDot) : kWord;
    while (pos < text.size() && (ClassOf(text[pos]) & classes)) ++pos;
    return pos;
  }
  void SkipBlanks() { pos_ = SkipBlanksAt(text_, pos_); }
  // `classes` is kWord or kWord | kDot.
  std::string_view ReadWhile(unsigned char classes) {
    std::size_t start = pos_;
    pos_ = WordEndAt(text_, pos_, classes & kDot);
    return text_.substr(start, pos_ - start);
  }

  bool MalformedAt(std::size_t pos, const char* what) {
    pos_ = pos;
    return Malformed(what);
  }
  bool Malformed(const char* what) {
    error_ = "malformed command: ";
    error_ += what;
    if (AtEnd()) {
      error_ += " at end of text";
    } else {
      error_ += " at '";
      error_.append(text_.substr(pos_, 24));
      error_ += "'";
    }
    return false;
  }

  bool ParseCommand() {
    std::string_view word = ReadWhile(kWord);
    if (word.empty()) return Malformed("expected a command");
    if (Peek() != '.') {
      if (SameWord(word, "create")) return ParseCreate();
      if (SameWord(word, "destroy")) return ParseDestroy();
      return Malformed("expected '.' after an object name");
    }
    ++pos_;  // the '.' between object and property
    std::string_view property = ReadWhile(kWord | kDot);
    if (property.empty()) return Malformed("expected a property name");
    SkipBlanks();
    if (Peek() != '=') return Malformed("expected '='");
    ++pos_;
    Value value;
    if (!ParseValue(value)) return false;
    return sink_.Assign(word, property, value);
  }

  bool ParseCreate() {
    SkipBlanks();
    std::string_view type = ReadWhile(kWord);
    if (type.empty()) return Malformed("expected an object type after 'create'");
    SkipBlanks();
    if (Peek() != '(') return Malformed("expected '(' after the object type");
    ++pos_;
    if (!sink_.BeginCreate(type)) return false;
    const std::string_view text = text_;
    std::size_t pos = pos_;
    // A sink may read a run of attributes itself, in a form it knows to expect; the loop
    // below reads whatever follows that run.
    if constexpr (requires { sink_.ReadAttributeRun(text, pos); }) {
      pos = sink_.ReadAttributeRun(text, pos);
      if (pos == kFailed) return false;
    }
    while (true) {
      pos = SkipBlanksAt(text, pos);
      if (pos >= text.size()) return MalformedAt(pos, "expected ')' to close the create");
      if (text[pos] == ')') {
        pos_ = pos + 1;
        return sink_.EndCreate();
      }
      Value value;
#ifdef __SSE2__
      std::string_view plainWord;
      if (std::size_t next = ReadPlainAttribute(text, pos, plainWord, value); next != kFailed) {
        if (!sink_.CreateAttribute(plainWord, value)) return false;
        pos = next;
        continue;
      }
#endif
      std::size_t wordEnd = WordEndAt(text, pos, true);
      if (wordEnd == pos) return MalformedAt(pos, "expected an attribute name");
      std::string_view word(text.data() + pos, wordEnd - pos);
      pos = SkipBlanksAt(text, wordEnd);
      if (pos >= text.size() || text[pos] != '=')
        return MalformedAt(pos, "expected '=' after an attribute name");
      pos = ReadValue(text, pos + 1, value);
      if (pos == kFailed) return false;
      if (!sink_.CreateAttribute(word, value)) return false;
    }
  }

  bool ParseDestroy() {
    SkipBlanks();
    std::string_view name = ReadWhile(kWord);
    if (name.empty()) return Malformed("expected an object name after 'destroy'");
    if (!AtEnd() && !(ClassOf(Peek()) & kBlank))
      return Malformed("unexpected text after the object name");
    return sink_.Destroy(name);
  }

  static constexpr std::size_t kFailed = std::string_view::npos;

#ifdef __SSE2__
  // The usual attribute, "word=value" with an unquoted value, when it lies within the
  // sixteen characters at `pos`: one block gives both where the word ends (at '=') and where
  // the value ends (at a blank or ')'). Answers the position after the value, with `word`
  // and `value` set; kFailed when the attribute is any other shape, for the general steps
  // to read (and to report, if it is malformed).
  ENGINE_HOT_INLINE static std::size_t ReadPlainAttribute(std::string_view text, std::size_t pos,
                                                          std::string_view& word, Value& value) {
    if (text.size() - pos < 16) return kFailed;
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
    unsigned wordLength = static_cast<unsigned>(std::countr_zero(WordEnds(block, true)));
    if (wordLength == 0 || wordLength >= 15 || text[pos + wordLength] != '=') return kFailed;
    char first = text[pos + wordLength + 1];
    if (first == '\'' || first == '"') return kFailed;
    // Ends of the value from its first character on; bit 0 set means it is empty.
    unsigned valueEnds = BareValueEnds(block) >> (wordLength + 1);
    if (valueEnds == 0 || (valueEnds & 1)) return kFailed;
    std::size_t valueStart = pos + wordLength + 1;
    std::size_t valueLength = static_cast<std::size_t>(std::countr_zero(valueEnds));
    word = std::string_view(text.data() + pos, wordLength);
    value.text = std::string_view(text.data() + valueStart, valueLength);
    return valueStart + valueLength;
  }
#endif

  // Reads the value at `pos` (blanks first); answers the position after it, or kFailed.
  ENGINE_HOT_INLINE std::size_t ReadValue(std::string_view text, std::size_t pos, Value& value) {
    pos = SkipBlanksAt(text, pos);
    if (pos < text.size() && (text[pos] == '\'' || text[pos] == '"')) {
      pos_ = pos;
      return ParseQuoted(value) ? pos_ : kFailed;
    }
    std::size_t end = BareValueEndAt(text, pos);
    if (end == pos) {
      MalformedAt(pos, "expected a value");
      return kFailed;
    }
    value.text = std::string_view(text.data() + pos, end - pos);
    return end;
  }
  bool ParseValue(Value& value) {
    std::size_t end = ReadValue(text_, pos_, value);
    if (end == kFailed) return false;
    pos_ = end;
    return true;
  }

  bool ParseQuoted(Value& value) {
    bool escaped;
    std::size_t close = QuoteEndAt(text_, pos_, escaped);
    if (close == std::string_view::npos) return Malformed("unterminated quoted value");
    std::string_view raw = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    if (escaped) {
      DecodeEscapes(raw, scratch_);
      value.text = scratch_;
      value.inSource = false;
    } else {
      value.text = raw;
    }
    return true;
  }

  std::string_view text_;
  Sink& sink_;
  std::size_t pos_ = 0;
  std::string error_;
  std::string scratch_;
};

}  // namespace reader_detail

// Parses `text` into `sink`. Answers "" or the error (malformed text, or the sink's).
template <typename Sink>
std::string ReadCommands(std::string_view text, Sink& sink) {
  return reader_detail::CommandReader<Sink>(text, sink).Run();
}

}  // namespace engine
