#pragma once
// 导出 and 打印: a picture of the drawing leaves the window, as a file or on paper. The window
// system asks for the file or the printer and paints; the document says what to offer.

#include <string>

#include "platform/window_system.h"

namespace flow {

// The request for a picture of the drawing whose own file is `drawing_file` ("" for a new
// drawing): the file name the dialog offers is the drawing's, without its extension.
PictureRequest picture_request(const std::string& drawing_file);

}  // namespace flow
