#pragma once
// The command text reader behind ParseCommands, as a template over the sink, so that a
// caller with a concrete (final) sink gets the handlers called directly and inlined: the
// reader calls a handler for every attribute of every line of a drawing file, and a call
// through the vtable per attribute is a large part of opening a big drawing.

#include <array>
#include <string>
#include <string_view>

#include "engine/command_parser.h"
#include "engine/properties.h"  // ENGINE_HOT_INLINE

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

inline bool IsKeyword(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != keyword[i]) return false;
  }
  return true;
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

  // Index of the first character at or after `from` whose class has none of `classes`.
  std::size_t Span(std::size_t from, unsigned char classes) const {
    const char* p = text_.data() + from;
    const char* end = text_.data() + text_.size();
    while (p < end && (ClassOf(*p) & classes)) ++p;
    return static_cast<std::size_t>(p - text_.data());
  }
  void SkipBlanks() { pos_ = Span(pos_, kBlank); }
  std::string_view ReadWhile(unsigned char classes) {
    std::size_t start = pos_;
    pos_ = Span(pos_, classes);
    return text_.substr(start, pos_ - start);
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
      if (IsKeyword(word, "create")) return ParseCreate();
      if (IsKeyword(word, "destroy")) return ParseDestroy();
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
    while (true) {
      SkipBlanks();
      if (AtEnd()) return Malformed("expected ')' to close the create");
      if (Peek() == ')') {
        ++pos_;
        return sink_.EndCreate();
      }
      std::string_view word = ReadWhile(kWord | kDot);
      if (word.empty()) return Malformed("expected an attribute name");
      SkipBlanks();
      if (Peek() != '=') return Malformed("expected '=' after an attribute name");
      ++pos_;
      Value value;
      if (!ParseValue(value)) return false;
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

  ENGINE_HOT_INLINE bool ParseValue(Value& value) {
    SkipBlanks();
    char quote = Peek();
    if (quote == '\'' || quote == '"') return ParseQuoted(value, quote);
    const char* begin = text_.data() + pos_;
    const char* end = text_.data() + text_.size();
    const char* p = begin;
    while (p < end && !(ClassOf(*p) & kEndsBareValue)) ++p;
    if (p == begin) return Malformed("expected a value");
    pos_ += static_cast<std::size_t>(p - begin);
    value.text = std::string_view(begin, static_cast<std::size_t>(p - begin));
    return true;
  }

  ENGINE_HOT_INLINE bool ParseQuoted(Value& value, char quote) {
    std::size_t open = pos_;
    const char* begin = text_.data() + pos_ + 1;
    const char* end = text_.data() + text_.size();
    bool escaped = false;
    for (const char* p = begin; p < end;) {
      char c = *p;
      if (c == quote) {
        std::string_view raw(begin, static_cast<std::size_t>(p - begin));
        pos_ = static_cast<std::size_t>(p - text_.data()) + 1;
        if (escaped) {
          Decode(raw, scratch_);
          value.text = scratch_;
          value.inSource = false;
        } else {
          value.text = raw;
        }
        return true;
      }
      if (c == '~' && p + 1 < end) {
        escaped = true;
        p += 2;
        continue;
      }
      ++p;
    }
    pos_ = open;
    return Malformed("unterminated quoted value");
  }

  static void Decode(std::string_view raw, std::string& out) {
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
        default:  // not an escape: the tilde stands for itself
          out += '~';
          out += next;
      }
    }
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
