#include "ui/file_history.h"

#include <QFileInfo>

#include "ui/designer_settings.h"

namespace flow::ui {
namespace {

const QString kRecentKey = QStringLiteral("files/recent");
const QString kFolderKey = QStringLiteral("files/lastFolder");

QSettings settings() { return designerSettings(); }

}  // namespace

QStringList FileHistory::recentFiles() const {
  QStringList files = settings().value(kRecentKey).toStringList();
  files.removeAll(QString());
  return files.mid(0, kRecentFiles);
}

void FileHistory::remember(const QString& path) {
  QStringList files = recentFiles();
  files.removeAll(path);
  files.prepend(path);
  QSettings store = settings();
  store.setValue(kRecentKey, files.mid(0, kRecentFiles));
  store.setValue(kFolderKey, QFileInfo(path).absolutePath());
}

void FileHistory::forget(const QString& path) {
  QStringList files = recentFiles();
  if (files.removeAll(path) > 0) settings().setValue(kRecentKey, files);
}

void FileHistory::clear() {
  QSettings store = settings();
  store.remove(kRecentKey);
  store.remove(kFolderKey);
}

QString FileHistory::lastFolder() const { return settings().value(kFolderKey).toString(); }

void FileHistory::setLastFolder(const QString& folder) { settings().setValue(kFolderKey, folder); }

}  // namespace flow::ui
