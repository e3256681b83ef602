#pragma once
// Running a program from the tests as a shell runs it: its exit status and what it wrote on
// standard output and standard error.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace program_run {

struct ProgramRun {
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

// Runs `program` with `args` (after `environment`, e.g. "QT_QPA_PLATFORM=offscreen ").
inline ProgramRun run(const std::string& program, const std::vector<std::string>& args,
                      const std::string& environment = "") {
  static int calls = 0;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("program_run_" + std::to_string(::getpid()) + "_" + std::to_string(++calls));
  std::filesystem::create_directories(dir);
  std::string command = environment + quoted(program);
  for (const auto& arg : args) command += " " + quoted(arg);
  command += " </dev/null >" + quoted((dir / "out").string()) + " 2>" + quoted((dir / "err").string());
  ProgramRun result;
  const int raw = std::system(command.c_str());
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = readFile(dir / "out");
  result.err = readFile(dir / "err");
  std::filesystem::remove_all(dir);
  return result;
}

}  // namespace program_run
