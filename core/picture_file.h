#pragma once
// The file a picture block's stored path names when the drawing is shown, exported, printed
// or checked: every reader of a drawing's pictures finds them in the same place.

#include <string>

namespace flow {

// The file to read for the stored path `stored` of a picture in the drawing `drawing_file`
// ("" for a drawing without a file): an absolute path as it stands; a relative one beside
// the drawing first, then in the current folder, wherever the program was started. A path
// written on another system may use backslashes. Only a regular file counts (never a pipe
// or a device that would stall the reader); "" when none is found.
std::string picture_file_of(const std::string& stored, const std::string& drawing_file);

}  // namespace flow
