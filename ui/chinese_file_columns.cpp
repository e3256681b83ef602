#include "ui/chinese_file_columns.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <iterator>

namespace flow::ui {
namespace {

// The columns of Qt's file list.
enum Column { kName = 0, kSize = 1, kType = 2, kModified = 3 };

// As a Chinese file manager writes a size: bytes as 字节, then KB, MB, GB, TB of 1024 each
// with one decimal.
QString chineseSize(const QLocale& chinese, qint64 bytes) {
  if (bytes < 1024) return QStringLiteral("%1 字节").arg(chinese.toString(bytes));
  static const char* const units[] = {"KB", "MB", "GB", "TB"};
  double size = double(bytes) / 1024;
  std::size_t unit = 0;
  while (size >= 1024 && unit + 1 < std::size(units)) {
    size /= 1024;
    ++unit;
  }
  return chinese.toString(size, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

}  // namespace

QVariant ChineseFileColumns::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || !files || !index.isValid())
    return QIdentityProxyModel::data(index, role);
  const QModelIndex source = mapToSource(index);
  const QLocale chinese;  // the program's locale (translations.h)
  // What the list already knows of the file: nothing is read again.
  switch (index.column()) {
    case kSize:
      if (files->isDir(source)) return QString();
      return chineseSize(chinese, files->size(source));
    case kModified:
      return chinese.toString(files->lastModified(source), QLocale::ShortFormat);
    default: break;
  }
  return QIdentityProxyModel::data(index, role);
}

void useChineseFileColumns(QFileDialog& dialog) {
  // The dialog takes the model as its own.
  dialog.setProxyModel(new ChineseFileColumns(&dialog));
}

}  // namespace flow::ui
