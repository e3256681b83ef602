#include "ui/picture_formats.h"

#include <QSaveFile>
#include <QStringList>

#include "ui/picture_writers.h"

namespace flow::ui {
namespace {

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
  return names.join(QStringLiteral(", "));
}

ExportResult exportToFile(const DrawingPicture& picture, const PictureFormat& format,
                          const ExportOptions& options, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return ExportResult::failed(ExportProblem::WriteFailed, file.errorString());
  ExportResult result = format.write(picture, options, file);
  if (!result.ok()) {
    file.cancelWriting();
    return result;
  }
  if (!file.commit()) return ExportResult::failed(ExportProblem::WriteFailed, file.errorString());
  return result;
}

}  // namespace flow::ui
