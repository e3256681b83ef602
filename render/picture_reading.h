#pragma once
// Reading the image file of a picture block for the screen, a picture file or a page. A file
// is found beside the drawing first (core/picture_file.h). A picture larger than Qt lets an
// image be is read at a bounded resolution where its format can be read scaled (PNG, JPEG),
// and left out otherwise, with a reason, never with Qt's English complaint.

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "engine/canvas.h"

namespace flow::ui {

// The longest side, in pixels, at which a picture too large to be read whole is shown.
inline constexpr int kLargestPictureSide = 4096;

struct PictureFile {
  enum class Problem { None, Missing, TooLarge, Unreadable };
  QImage image;  // null unless problem is None
  Problem problem = Problem::None;
  QSize size;  // the picture's own size, when its file tells it
};

// The picture stored as `stored` in a drawing whose file is `drawingFile` ("" for none).
PictureFile readPicture(const std::string& stored, const std::string& drawingFile);

// What a picture of `canvas` will lack: one line for each picture block whose file cannot be
// found, read or shown ("图片 p_1 的文件 ./seal.png 找不到"), read from the files' headers only.
std::vector<std::string> pictureWarnings(const engine::Canvas& canvas, const std::string& drawingFile);

}  // namespace flow::ui
