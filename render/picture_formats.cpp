#include "render/picture_formats.h"

#include <QIODevice>
#include <QStringList>
#include <string_view>

#include "engine/atomic_file.h"
#include "render/picture_writers.h"

namespace flow::ui {
namespace {

// The bytes a picture writer produces, handed on to the file as they come, so that a large
// picture is never whole in memory.
class PieceDevice : public QIODevice {
 public:
  explicit PieceDevice(engine::PutPiece put) : put_(put) { open(QIODevice::WriteOnly); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (put_(std::string_view(data, static_cast<std::size_t>(size)))) return size;
    setErrorString(QStringLiteral("the file refused the picture"));
    return -1;
  }

 private:
  engine::PutPiece put_;
};

constexpr PictureFormat kFormats[] = {
    {"png", "PNG 图片 (*.png)", true, true, writePng},
    {"svg", "SVG 矢量图 (*.svg)", false, true, writeSvg},
    {"pdf", "PDF 文档 (*.pdf)", false, false, writePdf},
    {"jpg", "JPEG 图片 (*.jpg *.jpeg)", true, false, writeJpeg},
};

}  // namespace

std::span<const PictureFormat> pictureFormats() { return kFormats; }

const PictureFormat* pictureFormat(const QString& extension) {
  QString wanted = extension.toLower();
  if (wanted == QLatin1String("jpeg")) wanted = QStringLiteral("jpg");
  for (const PictureFormat& format : kFormats)
    if (wanted == QLatin1String(format.extension)) return &format;
  return nullptr;
}

QString pictureExtensions() {
  QStringList names;
  for (const PictureFormat& format : kFormats) names << QLatin1String(format.extension);
  return names.join(QStringLiteral("、"));
}

ExportResult exportToFile(const DrawingPicture& picture, const PictureFormat& format,
                          const ExportOptions& options, const QString& path) {
  // Saved as a drawing is: through links, keeping the replaced file's permissions and owner,
  // refusing a read-only file, leaving nothing behind when it fails.
  ExportResult result;
  const engine::SaveResult saved =
      engine::AtomicSaveWith(path.toStdString(), [&](engine::PutPiece put) {
        PieceDevice out(put);
        result = format.write(picture, options, out);
        return result.ok();
      });
  // The picture's own problem (too large, no room) says more than the abandoned save; a file
  // that refused the bytes is told by the save's own reason (disk full, …).
  if (!result.ok() && result.problem != ExportProblem::WriteFailed) return result;
  if (!saved.ok() && saved.problem != engine::SaveProblem::Abandoned) {
    result = ExportResult::failed(ExportProblem::WriteFailed, QString::fromStdString(saved.message));
    result.saveProblem = saved.problem;
  }
  return result;
}

}  // namespace flow::ui
