#pragma once
// The last fragment copied, kept in a private file of the desktop session
// ($XDG_RUNTIME_DIR/flowdesigner/clipboard.fragment): on the X clipboard a copy lasts only as
// long as the program that made it, unless a clipboard manager takes it over. A paste that
// finds the clipboard empty (the designer that copied has gone, and nothing took its place)
// reads the kept copy, as outside input like any fragment.

#include <QByteArray>
#include <QString>

namespace flow::ui {

class KeptClipboardCopy {
 public:
  // The file in the session's runtime folder; "" when there is none.
  static QString sessionPath();

  explicit KeptClipboardCopy(QString path) : path_(std::move(path)) {}

  // Writes `fragment` whole or not at all, readable by its owner alone.
  void keep(const QByteArray& fragment) const;
  // The fragment kept last; empty when there is none, or the file is no regular file or
  // larger than any fragment may be.
  QByteArray read() const;

 private:
  QString path_;
};

}  // namespace flow::ui
