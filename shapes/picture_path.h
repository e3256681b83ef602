#pragma once
// The image path stored in a picture block: relative to the current directory when the
// chosen file lies below it, so that a drawing moved together with its images still finds
// them (core/picture_file.h finds the file such a path names).

#include <string>

namespace flow {

// "." followed by the rest of `path` when `path` lies inside `directory`
// (/home/a/flow + /home/a/flow/img/a.bmp gives ./img/a.bmp); otherwise `path` unchanged.
std::string relative_image_path(const std::string& path, const std::string& directory);

}  // namespace flow
