#pragma once
// The object property dialog w_flow_design_text ("设置对象属性"): edits a block's name and
// description.

#include <QDialog>
#include <string>

#include "platform/window_system.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace flow::ui {

class PropertyDialog : public QDialog {
 public:
  explicit PropertyDialog(QWidget* parent = nullptr);

  // Texts with CR LF line breaks, as the designer hands them over and takes them back.
  void setTexts(const std::string& name, const std::string& description);
  std::string name() const;
  std::string description() const;
  // Puts the keyboard focus on the name field with its whole text selected.
  void focusName();

 private:
  QTabWidget* tab_1_;
  QLineEdit* mle_text_;
  QPlainTextEdit* sle_prg_;
  QPushButton* cb_ok_;
  QPushButton* cb_cancel_;
};

// Runs the dialog modally on `name` and `description`; true for OK with the edited texts
// written back, false for Cancel (the texts are left as they were).
// `focus` says where the keyboard focus starts.
bool runPropertyDialog(QWidget* parent, std::string& name, std::string& description,
                       PropertyFocus focus = PropertyFocus::TabOrder);

}  // namespace flow::ui
