#pragma once
// The columns of the designer's file dialogs in Chinese: a file's size as Chinese users read
// it (字节, KB, MB) and its date in the Chinese way. Qt's file list writes both in the
// machine's locale, whatever locale the program uses, so a C or English machine showed
// "4.88 KiB" and "1 Jan 2027".

#include <QIdentityProxyModel>

class QFileDialog;

namespace flow::ui {

class ChineseFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// Shows `dialog`'s list (a dialog of Qt's own, not the desktop's) through ChineseFileColumns.
void useChineseFileColumns(QFileDialog& dialog);

}  // namespace flow::ui
