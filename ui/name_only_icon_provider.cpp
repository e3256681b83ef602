#include "ui/name_only_icon_provider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace flow::ui {

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
  // Folders, drives and links to them are named without reading anything.
  if (!info.isFile()) return QFileIconProvider::type(info);
  return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
}

}  // namespace flow::ui
