#pragma once
// Splits a command text into create, destroy and assignment commands.
//
// The whole text is read before any command runs, so a malformed text changes nothing. The
// parsed pieces point into the text they came from (which must outlive them); a quoted value
// that holds ~ escapes is decoded into the command's own storage.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ParsedValue {
  std::string_view raw;  // as written, without the quotes
  std::string decoded;   // used only when `escaped`
  bool escaped = false;
  bool quoted = false;
  std::string_view text() const { return escaped ? std::string_view(decoded) : raw; }
};

struct Attribute {
  std::string_view word;  // property word as written ("Background.Color")
  ParsedValue value;
};

struct Command {
  enum class Kind { Create, Destroy, Assign };
  Kind kind = Kind::Assign;
  std::string_view type;        // create: type word as written
  std::string_view name;        // destroy, assign: object name ("Canvas" for the control)
  std::string_view property;    // assign: property word as written
  ParsedValue value;            // assign
  std::vector<Attribute> attributes;  // create, in the order written
};

// Parses `text` into `commands` (cleared first). Answers "" or why the text is malformed.
std::string ParseCommands(std::string_view text, std::vector<Command>& commands);

// Writes `text` as a single-quoted value with ~ escapes, so that it reads back unchanged.
void AppendQuoted(std::string& out, std::string_view text);

}  // namespace engine
