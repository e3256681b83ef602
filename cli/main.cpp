// flowtool: works on drawing files without a window.
#include <iostream>
#include <new>
#include <string_view>

#include "cli/command.h"

namespace flow::cli {
std::map<std::string, CommandInfo>& commands() {
  static std::map<std::string, CommandInfo> all;
  return all;
}
}  // namespace flow::cli

namespace {

using flow::cli::CommandInfo;

bool isHelpOption(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// The first line of a command's help says what it does.
std::string_view summary(const CommandInfo& info) {
  const std::string_view help = info.help;
  return help.substr(0, help.find('\n'));
}

void printUsage(std::ostream& out) {
  out << "用法：flowtool <命令> [参数]\n"
         "      flowtool help [命令]      命令的说明\n"
         "      flowtool --version        版本\n"
         "命令：\n";
  for (const auto& [name, info] : flow::cli::commands()) {
    out << "  " << info.usage << "\n";
    if (!info.help.empty()) out << "      " << summary(info) << "\n";
  }
}

void printCommandHelp(const CommandInfo& info) {
  std::cout << "用法：flowtool " << info.usage << "\n";
  if (!info.help.empty()) std::cout << "\n" << info.help << (info.help.back() == '\n' ? "" : "\n");
}

int unknownCommand(std::string_view name) {
  std::cerr << "flowtool: 没有命令 '" << name << "'\n";
  printUsage(std::cerr);
  return 2;
}

// `flowtool help [command]`.
int runHelp(int argc, char** argv) {
  if (argc < 3) {
    printUsage(std::cout);
    return 0;
  }
  const auto& all = flow::cli::commands();
  const auto it = all.find(argv[2]);
  if (it == all.end()) return unknownCommand(argv[2]);
  printCommandHelp(it->second);
  return 0;
}

// "--help" among a command's arguments asks for its help; after "--" every word is an
// argument (a file may be called "--help").
bool asksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (isHelpOption(arg)) return true;
  }
  return false;
}

// Runs the command; an allocation that fails anywhere in it ends the command with a message
// instead of an abort. Files are only ever replaced whole once complete (engine/atomic_file.h),
// so whatever the command was writing is left as it was.
int runCommand(const std::string& name, const CommandInfo& info,
               const std::vector<std::string>& args) {
  try {
    return info.run(args);
  } catch (const std::bad_alloc&) {
    return flow::cli::report_failure(name, "内存不足，命令没有完成（out of memory）");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    printUsage(std::cerr);
    return 2;
  }
  const std::string_view first = argv[1];
  if (isHelpOption(first)) {
    printUsage(std::cout);
    return 0;
  }
  if (first == "--version") {
    std::cout << "flowtool " << FLOW_VERSION << "\n";
    return 0;
  }
  if (first == "help") return runHelp(argc, argv);

  const auto& all = flow::cli::commands();
  const auto it = all.find(argv[1]);
  if (it == all.end()) return unknownCommand(first);
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (asksForHelp(args)) {
    printCommandHelp(it->second);
    return 0;
  }
  return runCommand(it->first, it->second, args);
}
