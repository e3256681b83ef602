#include "core/picture_file.h"

#include <filesystem>
#include <vector>

namespace flow {
namespace {

namespace fs = std::filesystem;

bool regular_file(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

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
