#include "documents/pictures.h"

#include <filesystem>

namespace flow {
namespace {

// The name offered for the picture's file: the drawing's own file without its extension, or
// a plain name for a drawing never saved.
std::string picture_name(const std::string& drawing_file) {
  if (drawing_file.empty()) return "流程图";
  return std::filesystem::path(drawing_file).stem().string();
}

}  // namespace

PictureRequest picture_request(const std::string& drawing_file) {
  PictureRequest request;
  request.suggested_name = picture_name(drawing_file);
  request.drawing_file = drawing_file;
  return request;
}

}  // namespace flow
