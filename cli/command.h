#pragma once
// Sub-commands of flowtool register themselves here, one file each, with their help text
// beside them.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace flow::cli {

// Runs with the arguments after the sub-command's name; answers the exit status.
using Command = std::function<int(const std::vector<std::string>& args)>;

struct CommandInfo {
  Command run;
  std::string usage;  // one line, shown by `flowtool --help`
  // What `flowtool help <command>` and `flowtool <command> --help` show below the usage
  // line: what the command does, its options and its exit statuses ("" for none).
  std::string help;
};

std::map<std::string, CommandInfo>& commands();

struct RegisterCommand {
  RegisterCommand(const std::string& name, std::string usage, Command run, std::string help = {}) {
    commands()[name] = {std::move(run), std::move(usage), std::move(help)};
  }
};

}  // namespace flow::cli
