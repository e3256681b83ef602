#pragma once
// Sub-commands of flowtool register themselves here, one file each, with their help text
// beside them, and report their failures in one form.

#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace flow::cli {

// Runs with the arguments after the sub-command's name; answers the exit status.
using Command = std::function<int(const std::vector<std::string>& args)>;

struct CommandInfo {
  Command run;
  std::string usage;  // one line, shown by `flowtool --help`
  // What `flowtool help <command>` and `flowtool <command> --help` show below the usage
  // line: what the command does (its first line, also shown by `flowtool --help`), its
  // options and its exit statuses.
  std::string help;
};

std::map<std::string, CommandInfo>& commands();

struct RegisterCommand {
  RegisterCommand(const std::string& name, std::string usage, Command run, std::string help = {}) {
    commands()[name] = {std::move(run), std::move(usage), std::move(help)};
  }
};

// "flowtool <command>: <message>" on standard error; answers 1, the status of a failure.
inline int report_failure(std::string_view command, std::string_view message) {
  std::cerr << "flowtool " << command << ": " << message << "\n";
  return 1;
}

// What was wrong with the arguments and the command's usage line; answers 2, the status of
// wrong arguments.
inline int report_wrong_arguments(std::string_view command, std::string_view problem,
                                  std::string_view usage) {
  std::cerr << "flowtool " << command << ": " << problem << "\n用法：flowtool " << usage << "\n";
  return 2;
}

}  // namespace flow::cli
