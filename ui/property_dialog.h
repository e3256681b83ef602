#pragma once
// The object property dialog w_flow_design_text ("设置对象属性"): edits a block's name and
// description.

#include <QDialog>
#include <string>


class QLineEdit;
class QPushButton;
class QTabWidget;

namespace flow::ui {

class DescriptionEdit;

class PropertyDialog : public QDialog {
 public:
  explicit PropertyDialog(QWidget* parent = nullptr);

  // Texts with CR LF line breaks, as the designer hands them over and takes them back.
  void setTexts(const std::string& name, const std::string& description);
  std::string name() const;
  std::string description() const;

 protected:
  void showEvent(QShowEvent* event) override;
  // Ctrl+Enter commits from every field, the description's too, where Enter makes a new line.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTabWidget* tab_1_;
  QLineEdit* mle_text_;
  DescriptionEdit* sle_prg_;
  QPushButton* cb_ok_;
  QPushButton* cb_cancel_;
};

// Runs the dialog modally on `name` and `description`; true for OK with the edited texts
// written back, false for Cancel (the texts are left as they were).
bool runPropertyDialog(QWidget* parent, std::string& name, std::string& description);

}  // namespace flow::ui
