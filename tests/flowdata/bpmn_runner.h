#pragma once
// Lints exported BPMN files with bpmnlint's recommended rules and runs them with bpmn-engine
// (tests/bpmn/run_bpmn.mjs, one start of Node.js for all the files of a call), into what the
// tests compare: the elements and flows of each file, the lint findings, and for each run its
// choices, every step the engine took in order and how the run ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/flowdata/bpmn_reader.h"

namespace flow::testing {

struct EngineRun {
  std::string status;  // completed, hung, runaway or error <hex>
  std::map<std::string, std::pair<std::string, std::string>> choices;  // gateway -> first, then
  std::vector<std::pair<std::string, std::string>> steps;  // ("end", element) or ("take", flow)
};

struct LintFinding {
  std::string rule, category, element, message;
};

struct ProcessOutcome {
  std::map<std::string, std::string> type, name;  // element id -> bpmn:Task..., its name
  std::map<std::string, std::pair<std::string, std::string>> flows;  // id -> source, target
  std::vector<LintFinding> lint;
  std::map<std::string, EngineRun> runs;  // by run name

  std::vector<std::string> outgoing(const std::string& id) const {
    std::vector<std::string> out;
    for (const auto& [flow, ends] : flows)
      if (ends.first == id) out.push_back(flow);
    return out;
  }
  std::vector<std::string> incoming(const std::string& id) const {
    std::vector<std::string> in;
    for (const auto& [flow, ends] : flows)
      if (ends.second == id) in.push_back(flow);
    return in;
  }
  // The ids of the elements of `type` (bpmn:ParallelGateway, ...).
  std::vector<std::string> of_type(const std::string& wanted) const {
    std::vector<std::string> ids;
    for (const auto& [id, t] : type)
      if (t == wanted) ids.push_back(id);
    return ids;
  }
  // The id of the element named `wanted` ("" when none is, "?" when several are).
  std::string named(const std::string& wanted) const {
    std::string found;
    for (const auto& [id, n] : name)
      if (n == wanted) found = found.empty() ? id : "?";
    return found;
  }
};

// Lints and runs each of `files` (name -> file); fails when the tools cannot run.
inline ::testing::AssertionResult lint_and_run(const std::filesystem::path& folder,
                                               const std::map<std::string, std::filesystem::path>& files,
                                               std::map<std::string, ProcessOutcome>& outcomes) {
  namespace fs = std::filesystem;
  const std::string node = FLOW_NODE;
  if (node.empty() || !fs::exists(node))
    return ::testing::AssertionFailure() << "Node.js was not found when the build was configured";
  for (const char* package : {"bpmn-engine", "bpmnlint", "bpmn-moddle"})
    if (!fs::exists(fs::path(FLOW_BPMN_MODULES) / package / "package.json"))
      return ::testing::AssertionFailure() << package << " is not installed in " << FLOW_BPMN_MODULES
                                           << " (npm ci --prefix <build>/npm, see tests/bpmn)";
  // File names and run names are the test's own: letters, digits and '_', nothing to escape.
  std::ofstream plan(folder / "plan.json");
  std::string lint, explore;
  for (const auto& [name, file] : files) {
    lint += (lint.empty() ? "\"" : ",\"") + file.string() + "\"";
    explore += std::string(explore.empty() ? "" : ",") + "{\"name\":\"" + name + "\",\"file\":\"" +
               file.string() + "\"}";
  }
  plan << "{\"lint\":[" << lint << "],\"explore\":[" << explore << "]}\n";
  plan.close();
  const fs::path out = folder / "runs.txt", err = folder / "runs.err";
  const std::string command = shell_word(node) + " " + shell_word(FLOW_BPMN_RUNNER) + " " +
                              shell_word(FLOW_BPMN_MODULES) + " " + shell_word((folder / "plan.json").string()) +
                              " >" + shell_word(out.string()) + " 2>" + shell_word(err.string());
  const int raw = std::system(command.c_str());
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
    std::ifstream errors(err);
    std::stringstream text;
    text << errors.rdbuf();
    return ::testing::AssertionFailure() << "the runner did not run: " << text.str();
  }
  std::map<std::string, std::string> name_of_file;
  for (const auto& [name, file] : files) name_of_file[file.string()] = name;
  const auto drawing_of_run = [](const std::string& run) { return run.substr(0, run.find('#')); };
  std::ifstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind, first;
    words >> kind >> first;
    if (kind == "lint") {
      LintFinding finding;
      std::string hex;
      words >> finding.rule >> finding.category >> finding.element >> hex;
      finding.message = from_hex(hex);
      outcomes[name_of_file[first]].lint.push_back(finding);
    } else if (kind == "node") {
      std::string id, type, hex;
      words >> id >> type >> hex;
      outcomes[first].type[id] = type;
      outcomes[first].name[id] = from_hex(hex);
    } else if (kind == "flow") {
      std::string id, source, target, hex;
      words >> id >> source >> target >> hex;
      outcomes[first].flows[id] = {source, target};
      outcomes[first].name[id] = from_hex(hex);
      outcomes[first].type[id] = "bpmn:SequenceFlow";
    } else if (kind == "choice") {
      std::string gateway, chosen, then;
      words >> gateway >> chosen >> then;
      outcomes[drawing_of_run(first)].runs[first].choices[gateway] = {chosen, then};
    } else if (kind == "step") {
      std::string what, id;
      words >> what >> id;
      outcomes[drawing_of_run(first)].runs[first].steps.emplace_back(what, id);
    } else if (kind == "run") {
      std::string status;
      std::getline(words >> std::ws, status);
      outcomes[drawing_of_run(first)].runs[first].status = status;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace flow::testing
