#pragma once
// The image path stored in a picture block: relative to the current directory when the
// chosen file lies below it, so that a drawing moved together with its images still finds
// them; and the file such a path names when the drawing is shown again.

#include <string>

namespace flow {

// "." followed by the rest of `path` when `path` lies inside `directory`
// (/home/a/flow + /home/a/flow/img/a.bmp gives ./img/a.bmp); otherwise `path` unchanged.
std::string relative_image_path(const std::string& path, const std::string& directory);

// The file to read for the stored path `stored` of a picture in the drawing `drawing_file`
// ("" for a drawing without a file): an absolute path as it stands; a relative one beside
// the drawing first, then in the current folder, wherever the program was started. A path
// written on another system may use backslashes. Only a regular file counts (never a pipe
// or a device that would stall the reader); "" when none is found.
std::string picture_file_of(const std::string& stored, const std::string& drawing_file);

}  // namespace flow
