#include "render/picture_reading.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "core/picture_file.h"

namespace flow::ui {
namespace {

using Problem = PictureFile::Problem;

// The bytes Qt lets one image have (0: no limit), and what an image of `size` takes at four
// bytes a pixel, as the formats a drawing's pictures come in are read.
qint64 allocationLimitBytes() {
  return qint64(std::max(0, QImageReader::allocationLimit())) * 1024 * 1024;
}
qint64 bytesOf(QSize size) { return qint64(size.width()) * size.height() * 4; }

bool overAllocationLimit(QSize size) {
  const qint64 limit = allocationLimitBytes();
  return limit > 0 && bytesOf(size) > limit;
}

// The size a picture over the limit is read at: no side longer than kLargestPictureSide, and
// well inside the limit, the picture's proportions kept.
QSize bounded(QSize size) {
  const double byLimit = std::sqrt(0.9 * double(allocationLimitBytes()) / double(bytesOf(size)));
  const double bySide = double(kLargestPictureSide) / std::max(size.width(), size.height());
  const double scale = std::min({1.0, byLimit, bySide});
  return QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
}

// Opens the reader and learns what it can from the header; Problem::None when the file can be
// read, at a bounded size where it must.
Problem prepare(QImageReader& reader, QSize& size) {
  size = reader.size();
  if (!size.isValid() || !overAllocationLimit(size)) return Problem::None;
  if (!reader.supportsOption(QImageIOHandler::ScaledSize)) return Problem::TooLarge;
  reader.setScaledSize(bounded(size));
  return Problem::None;
}

}  // namespace

PictureFile readPicture(const std::string& stored, const std::string& drawingFile) {
  PictureFile picture;
  const std::string found = picture_file_of(stored, drawingFile);
  if (found.empty()) {
    picture.problem = Problem::Missing;
    return picture;
  }
  QImageReader reader(QString::fromStdString(found));
  picture.problem = prepare(reader, picture.size);
  if (picture.problem != Problem::None) return picture;
  picture.image = reader.read();
  if (picture.image.isNull()) picture.problem = Problem::Unreadable;
  return picture;
}

std::vector<std::string> pictureWarnings(const engine::Canvas& canvas, const std::string& drawingFile) {
  std::vector<std::string> warnings;
  for (const engine::Object* object : canvas.CreationOrder()) {
    if (object->type != engine::ObjectType::Bitmap || !canvas.IsPainted(*object)) continue;
    const std::string what = "图片 " + object->name + " 的文件 " + object->filename;
    const std::string found = picture_file_of(object->filename, drawingFile);
    if (found.empty()) {
      warnings.push_back(what + " 找不到，以灰色方框代替");
      continue;
    }
    QImageReader reader(QString::fromStdString(found));
    QSize size;
    if (prepare(reader, size) == Problem::TooLarge) {
      warnings.push_back(what + " 太大（" + std::to_string(size.width()) + " × " +
                         std::to_string(size.height()) + " 像素），无法显示，以灰色方框代替");
    } else if (!reader.canRead()) {
      warnings.push_back(what + " 无法读取，以灰色方框代替");
    }
  }
  return warnings;
}

}  // namespace flow::ui
