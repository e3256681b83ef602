#pragma once
// Sub-commands of flowtool register themselves here, one file each.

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
};

std::map<std::string, CommandInfo>& commands();

struct RegisterCommand {
  RegisterCommand(const std::string& name, std::string usage, Command run) {
    commands()[name] = {std::move(run), std::move(usage)};
  }
};

}  // namespace flow::cli
