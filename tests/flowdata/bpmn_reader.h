#pragma once
// Reading an exported BPMN file back with the BPMN model reader (tests/bpmn/check_bpmn.mjs,
// run with Node.js on the package scripts/setup.sh installs) into a small model the tests
// compare with the drawing's flow data. A missing node or package fails the test: the set-up
// installs both, and a BPMN test that skips has checked nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace flow::testing {

struct ReadBpmn {
  std::string process;  // "<name> executable=false"
  std::map<std::string, std::string> type;  // element id -> bpmn:Task, ...
  std::map<std::string, std::string> name;  // element id -> name (annotation: its text)
  std::map<std::string, std::string> documentation;
  std::map<std::string, std::pair<std::string, std::string>> flows, associations;
  std::map<std::string, std::string> association_direction;  // None, One or Both
  std::map<std::string, std::vector<double>> shapes;  // x, y, width, height (pixels)
  std::set<std::string> collapsed;
  std::map<std::string, std::vector<std::pair<double, double>>> edges;
  std::map<std::string, std::vector<double>> labels;  // element id -> label x, y, width, height
  std::string pool;  // the participant's name; "" without a collaboration
  // Lane id -> its name and the flow nodes it lists.
  std::map<std::string, std::pair<std::string, std::vector<std::string>>> lanes;
  std::vector<std::string> problems;  // what the reader or the checker found wrong
};

inline std::string from_hex(const std::string& hex) {
  if (hex == "-") return {};
  std::string text;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return text;
}

inline std::string shell_word(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline ReadBpmn parse_reader_lines(std::istream& in) {
  ReadBpmn read;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, id;
    words >> kind;
    if (kind == "problem") {
      read.problems.push_back(line);
      continue;
    }
    if (kind == "process") {
      std::string hex, executable;
      words >> hex >> executable;
      read.process = from_hex(hex) + " " + executable;
      continue;
    }
    if (kind == "element") {  // element <type> <id> <name>
      std::string type, hex;
      words >> type >> id >> hex;
      read.type[id] = type;
      read.name[id] = from_hex(hex);
      continue;
    }
    words >> id;
    if (kind == "participant") {
      std::string hex;
      words >> hex;
      read.pool = from_hex(hex);
    } else if (kind == "lane") {
      std::string hex, refs;
      words >> hex >> refs;
      auto& lane = read.lanes[id];
      lane.first = from_hex(hex);
      for (std::size_t at = 0; refs != "-" && at < refs.size();) {
        const std::size_t comma = refs.find(',', at);
        lane.second.push_back(refs.substr(at, comma - at));
        at = comma == std::string::npos ? refs.size() : comma + 1;
      }
    } else if (kind == "documentation") {
      std::string hex;
      words >> hex;
      read.documentation[id] = from_hex(hex);
    } else if (kind == "flow" || kind == "association") {
      auto& ends = (kind == "flow" ? read.flows : read.associations)[id];
      words >> ends.first >> ends.second;
      if (kind == "association") words >> read.association_direction[id];
    } else if (kind == "label") {
      std::vector<double>& bounds = read.labels[id];
      for (double value; bounds.size() < 4 && words >> value;) bounds.push_back(value);
    } else if (kind == "shape") {
      std::vector<double>& bounds = read.shapes[id];
      for (double value; bounds.size() < 4 && words >> value;) bounds.push_back(value);
      std::string flag;
      if (words >> flag && flag == "collapsed") read.collapsed.insert(id);
    } else if (kind == "edge") {
      for (std::string point; words >> point;) {
        const std::size_t comma = point.find(',');
        read.edges[id].emplace_back(std::stod(point.substr(0, comma)),
                                    std::stod(point.substr(comma + 1)));
      }
    }
  }
  return read;
}

// Reads `file` with the model reader into `read`; fails when the reader cannot run.
inline ::testing::AssertionResult read_bpmn_file(const std::filesystem::path& file, ReadBpmn& read) {
  namespace fs = std::filesystem;
  const std::string node = FLOW_NODE;
  if (node.empty() || !fs::exists(node))
    return ::testing::AssertionFailure() << "Node.js was not found when the build was configured";
  if (!fs::exists(fs::path(FLOW_BPMN_MODULES) / "bpmn-moddle" / "package.json"))
    return ::testing::AssertionFailure()
           << "bpmn-moddle is not installed in " << FLOW_BPMN_MODULES
           << " (scripts/setup.sh installs it: npm ci --prefix <build>/npm, see tests/bpmn)";
  const fs::path out = fs::path(file).concat(".read");
  const fs::path err = fs::path(file).concat(".err");
  const std::string command = shell_word(node) + " " + shell_word(FLOW_BPMN_CHECKER) + " " +
                              shell_word(FLOW_BPMN_MODULES) + " " + shell_word(file.string()) +
                              " >" + shell_word(out.string()) + " 2>" + shell_word(err.string());
  const int raw = std::system(command.c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream lines(out);
  read = parse_reader_lines(lines);
  std::ifstream errors(err);
  std::stringstream error_text;
  error_text << errors.rdbuf();
  if (status != 0 && status != 1)
    return ::testing::AssertionFailure() << "the reader did not run (" << status << "): " << error_text.str();
  if ((status == 1) != !read.problems.empty())
    return ::testing::AssertionFailure() << "the reader's status " << status << " and its report disagree: "
                                         << error_text.str();
  return ::testing::AssertionSuccess();
}

}  // namespace flow::testing
