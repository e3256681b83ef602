#pragma once
// Running the built flowtool as a program from the tests: its exit status and what it wrote.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace flowtool_run {

struct ToolRun {
  int status = -1;
  std::string out, err;
};

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One shell word, whatever `arg` holds (a ' inside is closed, escaped and reopened).
inline std::string quoted(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs flowtool with `args` (after `environment`, e.g. "QT_QPA_PLATFORM=offscreen ").
inline ToolRun flowtool(const std::vector<std::string>& args, const std::string& environment = "") {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("flowtool_run_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string command = environment + quoted(FLOWTOOL_PATH);
  for (const auto& arg : args) command += " " + quoted(arg);
  command += " >" + quoted((dir / "out").string()) + " 2>" + quoted((dir / "err").string());
  ToolRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readFile(dir / "out");
  run.err = readFile(dir / "err");
  std::filesystem::remove_all(dir);
  return run;
}

}  // namespace flowtool_run
