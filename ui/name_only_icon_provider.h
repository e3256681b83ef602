#pragma once
// The icon provider of the designer's file dialogs: it names a listed file's type by the
// file's name alone. Qt's own provider reads the start of every file whose name does not tell
// its type; where such a read never returns (/proc/kmsg) the dialog, and the window with it,
// hang, and on a slow network folder every listing waits for the reads.

#include <QFileIconProvider>

namespace flow::ui {

class NameOnlyIconProvider : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override;
};

}  // namespace flow::ui
