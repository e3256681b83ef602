#include "engine/command_parser.h"

#include "engine/command_reader.h"
#include "engine/escapes.h"

namespace engine {
namespace {

ParsedValue Keep(const Value& value) {
  ParsedValue kept;
  if (value.inSource) {
    kept.raw = value.text;
  } else {
    kept.decoded.assign(value.text);
    kept.escaped = true;
  }
  return kept;
}

// Builds Commands for a text that runs only once it has been read whole.
class Collector final : public CommandSink {
 public:
  explicit Collector(std::vector<Command>& commands) : commands_(commands) {}
  bool BeginCreate(std::string_view type) override {
    Command& command = commands_.emplace_back();
    command.kind = Command::Kind::Create;
    command.type = type;
    return true;
  }
  bool CreateAttribute(std::string_view word, const Value& value) override {
    commands_.back().attributes.push_back({word, Keep(value)});
    return true;
  }
  bool EndCreate() override { return true; }
  bool Destroy(std::string_view name) override {
    Command& command = commands_.emplace_back();
    command.kind = Command::Kind::Destroy;
    command.name = name;
    return true;
  }
  bool Assign(std::string_view name, std::string_view property, const Value& value) override {
    Command& command = commands_.emplace_back();
    command.kind = Command::Kind::Assign;
    command.name = name;
    command.property = property;
    command.value = Keep(value);
    return true;
  }

 private:
  std::vector<Command>& commands_;
};

}  // namespace

std::string ParseCommands(std::string_view text, CommandSink& sink) {
  return ReadCommands(text, sink);
}

std::string CollectCommands(std::string_view text, std::vector<Command>& commands) {
  commands.clear();
  Collector collector(commands);
  std::string error = ReadCommands(text, collector);
  if (!error.empty()) commands.clear();
  return error;
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '\'';
  AppendEscaped(out, text);
  out += '\'';
}

}  // namespace engine
