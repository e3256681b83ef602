#include "ui/shortcut_table.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/main_window.h"
#include "ui/shortcuts.h"

namespace flow::ui {
namespace {

const QString kObjectName = QStringLiteral("shortcut_table");

QTableWidget* keysTable(QWidget* parent) {
  const std::vector<KeyListing> rows = keyListing();
  auto* table = new QTableWidget(int(rows.size()), 2, parent);
  table->setObjectName(QStringLiteral("shortcut_rows"));
  table->setHorizontalHeaderLabels({QStringLiteral("快捷键"), QStringLiteral("操作")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setWordWrap(false);
  for (int row = 0; row < int(rows.size()); ++row) {
    table->setItem(row, 0, new QTableWidgetItem(rows[std::size_t(row)].keys));
    table->setItem(row, 1, new QTableWidgetItem(rows[std::size_t(row)].what));
  }
  table->resizeColumnToContents(0);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

QDialog* makeShortcutTable(MainWindow& window) {
  auto* dialog = new QDialog(&window);
  dialog->setObjectName(kObjectName);
  dialog->setWindowTitle(QStringLiteral("快捷键"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(keysTable(dialog));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  layout->addWidget(buttons);
  dialog->resize(560, 520);
  return dialog;
}

}  // namespace

void showShortcutTable(MainWindow& window) {
  QDialog* dialog = window.findChild<QDialog*>(kObjectName, Qt::FindDirectChildrenOnly);
  if (!dialog) dialog = makeShortcutTable(window);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

}  // namespace flow::ui
