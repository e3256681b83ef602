#pragma once
// Reads a command text: create, destroy and assignment commands.
//
// The parser hands each piece to a CommandSink as it reads it. Modify collects the whole
// text into Commands first (CollectCommands), so that a malformed text changes nothing; a
// drawing file line is applied straight from the sink, because a malformed line fails the
// whole file anyway.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A value as read: the text without quotes and with its ~ escapes decoded.
struct Value {
  std::string_view text;
  // True when `text` points into the parsed text itself; otherwise it points into the
  // parser's scratch storage and lasts only for the call that receives it.
  bool inSource = true;
};

// Receives the pieces of a command text in order. A handler answers false to stop the
// text, after putting the reason into `error`.
class CommandSink {
 public:
  virtual ~CommandSink() = default;
  virtual bool BeginCreate(std::string_view type) = 0;
  virtual bool CreateAttribute(std::string_view word, const Value& value) = 0;
  virtual bool EndCreate() = 0;
  virtual bool Destroy(std::string_view name) = 0;
  virtual bool Assign(std::string_view name, std::string_view property, const Value& value) = 0;
  std::string error;
};

// Parses `text` into `sink`. Answers "" or the error (malformed text, or the sink's).
std::string ParseCommands(std::string_view text, CommandSink& sink);

// A value kept beyond the parse: a view into the text, or its own copy when decoded.
struct ParsedValue {
  std::string_view raw;
  std::string decoded;
  bool escaped = false;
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

// Parses the whole of `text` into `commands` (pointing into `text`, which must outlive
// them). Answers "" or why the text is malformed; then `commands` is empty.
std::string CollectCommands(std::string_view text, std::vector<Command>& commands);

// Writes `text` as a single-quoted value with ~ escapes, so that it reads back unchanged.
void AppendQuoted(std::string& out, std::string_view text);

}  // namespace engine
