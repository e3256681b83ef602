#include "ui/kept_clipboard_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "clipboard/fragment_text.h"

namespace flow::ui {

QString KeptClipboardCopy::sessionPath() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.isEmpty() || !runtime.startsWith('/')) return {};
  return QString::fromLocal8Bit(runtime) + QStringLiteral("/flowdesigner/clipboard.fragment");
}

void KeptClipboardCopy::keep(const QByteArray& fragment) const {
  if (path_.isEmpty()) return;
  const QString folder = QFileInfo(path_).absolutePath();
  if (!QDir().mkpath(folder)) return;
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  file.write(fragment);
  file.commit();
}

QByteArray KeptClipboardCopy::read() const {
  if (path_.isEmpty()) return {};
  const QFileInfo info(path_);
  // Only a file of our own folder, never a pipe or a device someone put in its place.
  if (!info.isFile() || info.isSymLink() || info.size() > static_cast<qint64>(kMaxFragmentBytes)) return {};
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(static_cast<qint64>(kMaxFragmentBytes) + 1);
}

}  // namespace flow::ui
