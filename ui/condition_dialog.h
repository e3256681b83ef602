#pragma once
// The condition dialog w_flow_design_condition ("设置条件"): edits the condition a connector
// carries, the label painted on it.

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace flow::ui {

class ConditionDialog : public QDialog {
 public:
  explicit ConditionDialog(QWidget* parent = nullptr);

  // The condition as the drawing holds it (line breaks as CR); one line in the field.
  void setCondition(const std::string& condition);
  std::string condition() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* sle_condition_;
  QPushButton* cb_ok_;
  QPushButton* cb_cancel_;
};

// Runs the dialog modally on `condition`; true for OK with the text typed written back,
// false for Cancel (the text is left as it was).
bool runConditionDialog(QWidget* parent, std::string& condition);

}  // namespace flow::ui
