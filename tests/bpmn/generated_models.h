#pragma once
// The BPMN files a modeler would write, made once per test program in its set-up with the
// BPMN model library and bpmn-auto-layout (tests/bpmn/make_bpmn.mjs, run with Node.js) into a
// temporary folder of the program's own, removed when its tests end. Needs FLOW_NODE,
// FLOW_BPMN_MAKER and FLOW_BPMN_MODULES from the build.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace flow::bpmn::testing {

inline std::string shell_word(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline std::vector<std::string> lines_of(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

class GeneratedModels : public ::testing::Test {
 protected:
  // The files are made once for all cases; a failure to make them fails every case.
  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    folder_ = fs::temp_directory_path() / ("bpmn_generated_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    const std::string node = FLOW_NODE;
    if (node.empty() || !fs::exists(node)) {
      failure_ = "Node.js was not found when the build was configured";
      return;
    }
    const fs::path log = folder_ / "make.log";
    const std::string command = shell_word(node) + " " + shell_word(FLOW_BPMN_MAKER) + " " +
                                shell_word(FLOW_BPMN_MODULES) + " " + shell_word(folder_.string()) +
                                " >" + shell_word(log.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::ifstream in(log);
      std::stringstream text;
      text << in.rdbuf();
      failure_ = "make_bpmn.mjs failed (set up with scripts/setup.sh, which installs the BPMN "
                 "libraries into <build>/npm): " + text.str();
    }
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

  // The file of case `name`; stops the test when the files could not be made.
  static std::filesystem::path model_file(const std::string& name) {
    if (!failure_.empty()) throw std::runtime_error(failure_);
    return folder_ / (name + ".bpmn");
  }

  static inline std::filesystem::path folder_;
  static inline std::string failure_;
};

}  // namespace flow::bpmn::testing
