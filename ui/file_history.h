#pragma once
// The drawings the user worked with, remembered across runs in the user's settings: the last
// eight files opened or saved (newest first) and the last folder a drawing came from or went
// to, where the file dialogs start when the drawing has no file of its own.

#include <QString>
#include <QStringList>

namespace flow::ui {

class FileHistory {
 public:
  static constexpr int kRecentFiles = 8;

  QStringList recentFiles() const;
  // `path` (absolute) becomes the newest recent file, once, and its folder the last folder.
  void remember(const QString& path);
  void forget(const QString& path);
  void clear();

  QString lastFolder() const;
  void setLastFolder(const QString& folder);
};

}  // namespace flow::ui
