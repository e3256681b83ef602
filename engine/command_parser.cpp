#include "engine/command_parser.h"

namespace engine {
namespace {

enum CharClass : unsigned char { kBlank = 1, kWord = 2, kDot = 4, kEndsBareValue = 8 };

struct CharClasses {
  unsigned char of[256] = {};
  CharClasses() {
    for (unsigned char c : {' ', '\t', '\r', '\n', '\f', '\v'}) of[c] = kBlank | kEndsBareValue;
    of[static_cast<unsigned char>(')')] = kEndsBareValue;
    for (int c = 'a'; c <= 'z'; ++c) of[c] = kWord;
    for (int c = 'A'; c <= 'Z'; ++c) of[c] = kWord;
    for (int c = '0'; c <= '9'; ++c) of[c] = kWord;
    of[static_cast<unsigned char>('_')] = kWord;
    of[static_cast<unsigned char>('.')] = kDot;
  }
};
const CharClasses kClasses;

inline unsigned char ClassOf(char c) { return kClasses.of[static_cast<unsigned char>(c)]; }
inline bool IsBlank(char c) { return ClassOf(c) & kBlank; }

bool IsKeyword(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != keyword[i]) return false;
  }
  return true;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // Fills `commands` in place, reusing the elements (and their attribute storage) that a
  // previous text left there: a drawing file parses thousands of lines through one vector.
  std::string Run(std::vector<Command>& commands) {
    std::size_t used = 0;
    std::string error;
    while (true) {
      SkipBlanks();
      if (AtEnd()) break;
      if (used == commands.size()) commands.emplace_back();
      Command& command = commands[used++];
      Reset(command);
      error = ParseCommand(command);
      if (!error.empty()) {
        used = 0;
        break;
      }
    }
    commands.resize(used);
    return error;
  }

 private:
  static void Reset(Command& command) {
    command.kind = Command::Kind::Assign;
    command.type = {};
    command.name = {};
    command.property = {};
    command.value = ParsedValue{};
    command.attributes.clear();
  }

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

  std::string Malformed(const char* what) const {
    std::string message = "malformed command: ";
    message += what;
    if (AtEnd()) {
      message += " at end of text";
    } else {
      message += " at '";
      message.append(text_.substr(pos_, 24));
      message += "'";
    }
    return message;
  }

  std::string ParseCommand(Command& command) {
    std::string_view word = ReadWhile(kWord);
    if (word.empty()) return Malformed("expected a command");
    if (Peek() != '.') {
      if (IsKeyword(word, "create")) return ParseCreate(command);
      if (IsKeyword(word, "destroy")) return ParseDestroy(command);
      return Malformed("expected '.' after an object name");
    }
    ++pos_;  // the '.' between object and property
    command.kind = Command::Kind::Assign;
    command.name = word;
    command.property = ReadWhile(kWord | kDot);
    if (command.property.empty()) return Malformed("expected a property name");
    SkipBlanks();
    if (Peek() != '=') return Malformed("expected '='");
    ++pos_;
    return ParseValue(command.value);
  }

  std::string ParseCreate(Command& command) {
    command.kind = Command::Kind::Create;
    SkipBlanks();
    command.type = ReadWhile(kWord);
    if (command.type.empty()) return Malformed("expected an object type after 'create'");
    SkipBlanks();
    if (Peek() != '(') return Malformed("expected '(' after the object type");
    ++pos_;
    while (true) {
      SkipBlanks();
      if (AtEnd()) return Malformed("expected ')' to close the create");
      if (Peek() == ')') {
        ++pos_;
        return {};
      }
      Attribute& attribute = command.attributes.emplace_back();
      attribute.word = ReadWhile(kWord | kDot);
      if (attribute.word.empty()) return Malformed("expected an attribute name");
      SkipBlanks();
      if (Peek() != '=') return Malformed("expected '=' after an attribute name");
      ++pos_;
      std::string error = ParseValue(attribute.value);
      if (!error.empty()) return error;
    }
  }

  std::string ParseDestroy(Command& command) {
    command.kind = Command::Kind::Destroy;
    SkipBlanks();
    command.name = ReadWhile(kWord);
    if (command.name.empty()) return Malformed("expected an object name after 'destroy'");
    if (!AtEnd() && !IsBlank(Peek())) return Malformed("unexpected text after the object name");
    return {};
  }

  std::string ParseValue(ParsedValue& value) {
    SkipBlanks();
    char quote = Peek();
    if (quote == '\'' || quote == '"') return ParseQuoted(value, quote);
    std::size_t start = pos_;
    const char* p = text_.data() + pos_;
    const char* end = text_.data() + text_.size();
    while (p < end && !(ClassOf(*p) & kEndsBareValue)) ++p;
    pos_ = static_cast<std::size_t>(p - text_.data());
    if (pos_ == start) return Malformed("expected a value");
    value.raw = text_.substr(start, pos_ - start);
    return {};
  }

  std::string ParseQuoted(ParsedValue& value, char quote) {
    value.quoted = true;
    std::size_t open = pos_++;
    std::size_t start = pos_;
    const char* p = text_.data() + pos_;
    const char* end = text_.data() + text_.size();
    while (p < end) {
      char c = *p;
      if (c == quote) {
        pos_ = static_cast<std::size_t>(p - text_.data());
        value.raw = text_.substr(start, pos_ - start);
        ++pos_;
        if (value.escaped) Decode(value);
        return {};
      }
      if (c == '~' && p + 1 < end) {
        value.escaped = true;
        p += 2;
        continue;
      }
      ++p;
    }
    pos_ = open;
    return Malformed("unterminated quoted value");
  }

  static void Decode(ParsedValue& value) {
    std::string_view raw = value.raw;
    value.decoded.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
      char c = raw[i];
      if (c != '~' || i + 1 >= raw.size()) {
        value.decoded += c;
        continue;
      }
      char next = raw[++i];
      switch (next) {
        case '\'': case '"': case '~': value.decoded += next; break;
        case 'r': case 'R': value.decoded += '\r'; break;
        case 'n': case 'N': value.decoded += '\n'; break;
        case 't': case 'T': value.decoded += '\t'; break;
        default:  // not an escape: the tilde stands for itself
          value.decoded += '~';
          value.decoded += next;
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string ParseCommands(std::string_view text, std::vector<Command>& commands) {
  return Parser(text).Run(commands);
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '\'';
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
  out += '\'';
}

}  // namespace engine
