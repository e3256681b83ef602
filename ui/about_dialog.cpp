#include "ui/about_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

namespace flow::ui {

QString aboutText() {
  // The version of Qt is the one running, which a system update can change beneath the
  // program.
  return QStringLiteral(
             "<h3>流程设计器 %1</h3>"
             "<p>业务流程图设计工具：画出流程图，保存为 .PSR 文件，解析为流程数据，<br>"
             "导出为图片、PDF 或 BPMN 2.0 模型。</p>"
             "<p><b>本程序的许可：</b>版权所有，保留一切权利。</p>"
             "<p><b>Qt 的许可：</b>本程序使用 Qt %2，按 GNU 宽通用公共许可证第 3 版（LGPLv3）<br>"
             "的条款使用。Qt 以系统的共享库提供，可以换用其他兼容的版本。<br>"
             "“关于 Qt”列出 Qt 的全部许可条款。</p>")
      .arg(QStringLiteral(FLOW_VERSION), QString::fromLatin1(qVersion()));
}

void showAboutDialog(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("about_dialog"));
  dialog.setWindowTitle(QStringLiteral("关于流程设计器"));
  auto* icon = new QLabel(&dialog);
  icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
  icon->setAlignment(Qt::AlignTop);
  auto* text = new QLabel(aboutText(), &dialog);
  text->setObjectName(QStringLiteral("about_text"));
  text->setTextFormat(Qt::RichText);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* aboutQt = buttons->addButton(QStringLiteral("关于 Qt"), QDialogButtonBox::ActionRole);
  aboutQt->setObjectName(QStringLiteral("about_qt"));
  QPushButton* close = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  close->setDefault(true);
  QObject::connect(aboutQt, &QPushButton::clicked, &dialog,
                   [&dialog] { QMessageBox::aboutQt(&dialog, QStringLiteral("关于 Qt")); });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addWidget(text, 1);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(row);
  layout->addWidget(buttons);
  dialog.exec();
}

}  // namespace flow::ui
