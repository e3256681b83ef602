#include "ui/document_title.h"

#include <QFileInfo>

namespace flow::ui {

QString documentWindowTitle(std::string_view file) {
  const QString path = QString::fromUtf8(file.data(), qsizetype(file.size()));
  const QString name = path.isEmpty() ? QStringLiteral("未命名") : QFileInfo(path).fileName();
  return QStringLiteral("[*]") + name + QStringLiteral(" - 流程设计器");
}

}  // namespace flow::ui
