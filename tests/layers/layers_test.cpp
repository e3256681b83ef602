// The program's folders as layers: each folder includes only the folders it declares (with
// flow_layer in CMakeLists.txt) or those they declare, and the declarations go one way, so
// that no folder depends on itself through others, by an include or by a link.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Layers = std::map<std::string, std::set<std::string>>;

// "folder: dependency dependency ..." per line, as CMake wrote them.
Layers declared_layers() {
  Layers layers;
  std::ifstream in(FLOW_LAYERS_FILE);
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::set<std::string>& uses = layers[line.substr(0, colon)];
    std::istringstream words(line.substr(colon + 1));
    for (std::string word; words >> word;) uses.insert(word);
  }
  return layers;
}

std::set<std::string> words_of(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

// The folders `folder` may include: itself and all it declares, directly or through them.
std::set<std::string> reachable(const Layers& layers, const std::string& folder) {
  std::set<std::string> seen{folder};
  std::vector<std::string> todo{folder};
  while (!todo.empty()) {
    const std::string next = todo.back();
    todo.pop_back();
    const auto found = layers.find(next);
    if (found == layers.end()) continue;
    for (const std::string& used : found->second)
      if (seen.insert(used).second) todo.push_back(used);
  }
  return seen;
}

struct Include {
  std::string file;
  int line;
  std::string folder;  // the folder the included header lies in
};

// Every #include "<folder>/..." of the sources of `folder`.
std::vector<Include> includes_of(const std::string& folder) {
  std::vector<Include> found;
  const fs::path root = fs::path(FLOW_SOURCE_DIR) / folder;
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      const auto start = text.find_first_not_of(" \t");
      if (start == std::string::npos || text.compare(start, 10, "#include \"") != 0) continue;
      const auto slash = text.find('/', start + 10);
      if (slash == std::string::npos) continue;
      found.push_back({folder + "/" + entry.path().filename().string(), number,
                       text.substr(start + 10, slash - start - 10)});
    }
  }
  return found;
}

TEST(Layers, TheDeclarationsGoOneWay) {
  const Layers layers = declared_layers();
  ASSERT_FALSE(layers.empty()) << "no layers in " << FLOW_LAYERS_FILE;
  // A depth-first walk that meets a folder still on its path has found a cycle.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    const auto found = layers.find(folder);
    if (found != layers.end()) {
      for (const std::string& used : found->second) {
        if (state[used] == 1) {
          std::string cycle;
          for (const std::string& step : path) cycle += step + " -> ";
          ADD_FAILURE() << "the layers depend on themselves: " << cycle << used;
        } else if (state[used] == 0) {
          visit(used);
        }
      }
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, uses] : layers)
    if (state[folder] == 0) visit(folder);
}

TEST(Layers, EachFolderIncludesOnlyWhatItDeclares) {
  const Layers layers = declared_layers();
  for (const auto& [folder, uses] : layers) {
    const std::set<std::string> allowed = reachable(layers, folder);
    for (const Include& include : includes_of(folder)) {
      // Only the program's own folders are layers (tests and benchmarks include them all).
      if (!fs::is_directory(fs::path(FLOW_SOURCE_DIR) / include.folder)) continue;
      EXPECT_TRUE(allowed.count(include.folder))
          << include.file << ":" << include.line << " includes " << include.folder
          << "/, which " << folder << " does not declare";
    }
  }
}

TEST(Layers, EveryFolderOfTheProgramIsALayer) {
  const Layers layers = declared_layers();
  // What is no part of the program, and what this configuration leaves unbuilt.
  std::set<std::string> outside = {"tests", "bench", "fuzz", "desktop", "docs", "scripts"};
  for (const std::string& unbuilt : words_of(FLOW_UNBUILT_LAYERS)) outside.insert(unbuilt);
  for (const auto& entry : fs::directory_iterator(FLOW_SOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.front() == '.' || name.rfind("build", 0) == 0 ||
        outside.count(name))
      continue;
    bool sources = false;
    for (const auto& file : fs::directory_iterator(entry.path()))
      sources |= file.path().extension() == ".cpp" || file.path().extension() == ".h";
    if (sources) EXPECT_TRUE(layers.count(name)) << name << "/ holds sources but is no layer";
  }
}

}  // namespace
