#pragma once
// What a copy puts on the clipboard: the fragment in the designer's own MIME type, and
// pictures of it (SVG, PNG, and the image other Qt programs take), painted only when a program
// asks for them, so that a copy costs no picture nobody pastes.

#include <QByteArray>
#include <QMimeData>
#include <optional>

#include "clipboard/fragment.h"

namespace flow::ui {

class FragmentMimeData : public QMimeData {
 public:
  explicit FragmentMimeData(QByteArray fragment);

  QStringList formats() const override;
  bool hasFormat(const QString& mimeType) const override;

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  // The fragment as the pictures need it, read from our own bytes once.
  const Fragment* fragment() const;

  QByteArray bytes_;
  mutable std::optional<Fragment> fragment_;
  mutable std::optional<QByteArray> svg_, png_;
};

}  // namespace flow::ui
