#pragma once
// The property dialog's description field: a multi-line edit in which Tab leaves the field,
// as in every other field of the dialog, and Ctrl+Tab types the tab that Tab no longer types.
// (Enter makes a new line; Ctrl+Enter, which the edit leaves alone, commits the dialog.)

#include <QPlainTextEdit>

namespace flow::ui {

class DescriptionEdit : public QPlainTextEdit {
 public:
  explicit DescriptionEdit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace flow::ui
