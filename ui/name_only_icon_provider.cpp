#include "ui/name_only_icon_provider.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include "ui/qt_window_system.h"

namespace flow::ui {

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
  // Folders and links to them are named without reading anything, in Chinese as the rest of
  // the list (Qt names them in English when its translation has no word for it).
  if (info.isDir()) return QStringLiteral("文件夹");
  if (!info.isFile()) return QStringLiteral("特殊文件");
  // The designer's own files, which a machine without its MIME type installed cannot name.
  if (isDrawingExtension(info.suffix().toStdString())) return QStringLiteral("流程图文件");
  // The type's own description in the program's language (the shared MIME database's).
  return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
}

}  // namespace flow::ui
