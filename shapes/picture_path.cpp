#include "shapes/picture_path.h"

#include <filesystem>
#include <vector>

namespace flow {

namespace {

namespace fs = std::filesystem;

bool is_separator(char c) { return c == '/' || c == '\\'; }

bool regular_file(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

std::string relative_image_path(const std::string& path, const std::string& directory) {
  // Only a directory that begins the path and ends at a separator contains the file:
  // /home/a/flow must not claim /home/a/flow2/x.bmp, nor /b/home/a/flow/x.bmp.
  if (directory.empty() || path.compare(0, directory.size(), directory) != 0) return path;
  if (is_separator(directory.back())) {
    // A root such as "/" or "D:\" already ends in its separator; keep one in the result.
    return "." + std::string(1, directory.back()) + path.substr(directory.size());
  }
  if (path.size() > directory.size() && is_separator(path[directory.size()])) {
    return "." + path.substr(directory.size());
  }
  return path;
}

std::string picture_file_of(const std::string& stored, const std::string& drawing_file) {
  if (stored.empty()) return {};
  std::vector<std::string> spellings{stored};
  std::string slashed = stored;
  for (char& c : slashed)
    if (c == '\\') c = '/';
  if (slashed != stored) spellings.push_back(slashed);
  std::vector<fs::path> candidates;
  const bool relative = fs::path(slashed).is_relative();
  const fs::path folder = fs::path(drawing_file).parent_path();
  if (relative && !drawing_file.empty())
    for (const std::string& spelling : spellings) candidates.push_back(folder / spelling);
  for (const std::string& spelling : spellings) candidates.push_back(spelling);
  for (const fs::path& candidate : candidates)
    if (regular_file(candidate)) return candidate.lexically_normal().string();
  return {};
}

}  // namespace flow
