// flowtool: works on drawing files without a window.
#include <iostream>

#include "cli/command.h"

namespace flow::cli {
std::map<std::string, CommandInfo>& commands() {
  static std::map<std::string, CommandInfo> all;
  return all;
}
}  // namespace flow::cli

namespace {
void printUsage(std::ostream& out) {
  out << "usage: flowtool <command> [arguments]\n";
  for (const auto& [name, info] : flow::cli::commands()) out << "  " << info.usage << "\n";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
    printUsage(argc < 2 ? std::cerr : std::cout);
    return argc < 2 ? 2 : 0;
  }
  auto& all = flow::cli::commands();
  auto it = all.find(argv[1]);
  if (it == all.end()) {
    std::cerr << "flowtool: unknown command '" << argv[1] << "'\n";
    printUsage(std::cerr);
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  return it->second.run(args);
}
