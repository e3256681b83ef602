#include "engine/command_parser.h"

namespace engine {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsPropertyChar(char c) { return IsWordChar(c) || c == '.'; }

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

  std::string Run(std::vector<Command>& commands) {
    commands.clear();
    while (true) {
      SkipBlanks();
      if (AtEnd()) return {};
      Command command;
      std::string error = ParseCommand(command);
      if (!error.empty()) return error;
      commands.push_back(std::move(command));
    }
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
  }
  std::string_view ReadWhile(bool (*accept)(char)) {
    std::size_t start = pos_;
    while (!AtEnd() && accept(text_[pos_])) ++pos_;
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
    std::string_view word = ReadWhile(IsWordChar);
    if (word.empty()) return Malformed("expected a command");
    if (Peek() != '.') {
      if (IsKeyword(word, "create")) return ParseCreate(command);
      if (IsKeyword(word, "destroy")) return ParseDestroy(command);
      return Malformed("expected '.' after an object name");
    }
    ++pos_;  // the '.' between object and property
    command.kind = Command::Kind::Assign;
    command.name = word;
    command.property = ReadWhile(IsPropertyChar);
    if (command.property.empty()) return Malformed("expected a property name");
    SkipBlanks();
    if (Peek() != '=') return Malformed("expected '='");
    ++pos_;
    return ParseValue(command.value);
  }

  std::string ParseCreate(Command& command) {
    command.kind = Command::Kind::Create;
    SkipBlanks();
    command.type = ReadWhile(IsWordChar);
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
      Attribute attribute;
      attribute.word = ReadWhile(IsPropertyChar);
      if (attribute.word.empty()) return Malformed("expected an attribute name");
      SkipBlanks();
      if (Peek() != '=') return Malformed("expected '=' after an attribute name");
      ++pos_;
      std::string error = ParseValue(attribute.value);
      if (!error.empty()) return error;
      command.attributes.push_back(std::move(attribute));
    }
  }

  std::string ParseDestroy(Command& command) {
    command.kind = Command::Kind::Destroy;
    SkipBlanks();
    command.name = ReadWhile(IsWordChar);
    if (command.name.empty()) return Malformed("expected an object name after 'destroy'");
    if (!AtEnd() && !IsBlank(Peek())) return Malformed("unexpected text after the object name");
    return {};
  }

  std::string ParseValue(ParsedValue& value) {
    SkipBlanks();
    char quote = Peek();
    if (quote == '\'' || quote == '"') return ParseQuoted(value, quote);
    std::size_t start = pos_;
    while (!AtEnd() && !IsBlank(text_[pos_]) && text_[pos_] != ')') ++pos_;
    if (pos_ == start) return Malformed("expected a value");
    value.raw = text_.substr(start, pos_ - start);
    return {};
  }

  std::string ParseQuoted(ParsedValue& value, char quote) {
    value.quoted = true;
    std::size_t open = pos_++;
    std::size_t start = pos_;
    while (!AtEnd()) {
      char c = text_[pos_];
      if (c == quote) {
        value.raw = text_.substr(start, pos_ - start);
        ++pos_;
        if (value.escaped) Decode(value);
        return {};
      }
      if (c == '~' && pos_ + 1 < text_.size()) {
        value.escaped = true;
        pos_ += 2;
        continue;
      }
      ++pos_;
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
