#include "ui/file_drop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "bpmn/bpmn_file.h"

namespace flow::ui {

QString droppedDrawing(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QFileInfo file(url.toLocalFile());
    if (file.suffix().compare(QLatin1String("psr"), Qt::CaseInsensitive) == 0 ||
        bpmn::is_bpmn_file(file.absoluteFilePath().toStdString()))
      return file.absoluteFilePath();
  }
  return {};
}

}  // namespace flow::ui
