#include "ui/recent_files_menu.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

#include "app/designer.h"
#include "ui/file_history.h"
#include "ui/qt_window_system.h"

namespace flow::ui {

RecentFilesMenu::RecentFilesMenu(QPushButton& openButton, w_flow_design& designer,
                                 QtWindowSystem& windowSystem)
    : QObject(&openButton), button_(openButton), designer_(designer), windowSystem_(windowSystem),
      ownFile_(designer.title_file()) {
  button_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&button_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup(button_.mapToGlobal(at)); });
  listener_ = windowSystem_.addDocumentListener([this] { noteOwnFile(); });
}

RecentFilesMenu::~RecentFilesMenu() { windowSystem_.removeDocumentListener(listener_); }

void RecentFilesMenu::noteOwnFile() {
  if (designer_.title_file() == ownFile_) return;
  ownFile_ = designer_.title_file();
  if (!ownFile_.empty()) FileHistory().remember(QString::fromStdString(ownFile_));
}

void RecentFilesMenu::popup(const QPoint& global) {
  QMenu menu(&button_);
  menu.setObjectName(QStringLiteral("recent_files"));
  fillMenu(menu);
  openChosen(menu.exec(global));
}

void RecentFilesMenu::openChosen(const QAction* chosen) {
  if (chosen && chosen->data().isValid()) open(chosen->data().toString());
}

void RecentFilesMenu::fillMenu(QMenu& menu) {
  const QStringList files = FileHistory().recentFiles();
  for (int i = 0; i < files.size(); ++i) {
    // "&1" to "&8": the digit chooses the file from the keyboard.
    QAction* action = menu.addAction(
        QStringLiteral("&%1  %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
    action->setData(files[i]);
  }
  if (files.isEmpty()) menu.addAction(QStringLiteral("（没有最近打开的文件）"))->setEnabled(false);
}

void RecentFilesMenu::open(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    FileHistory().forget(path);
    windowSystem_.messageBox("流程设计器",
                             "文件已不存在，已从最近打开的文件中移除：\n" +
                                 QDir::toNativeSeparators(path).toStdString(),
                             Icon::Exclamation, Buttons::Ok);
    return;
  }
  designer_.ue_open_file(path.toStdString());
}

}  // namespace flow::ui
