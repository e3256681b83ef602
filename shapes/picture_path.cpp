#include "shapes/picture_path.h"

namespace flow {

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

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

}  // namespace flow
