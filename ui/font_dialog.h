#pragma once
// The font dialog: face, style, weight, size, effects and text colour.

#include <QDialog>

#include "platform/window_system.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace flow::ui {

class FontDialog : public QDialog {
 public:
  explicit FontDialog(QWidget* parent = nullptr);

  void setChoice(const FontChoice& choice);
  // The choice shown now; fields the dialog does not offer (character set) come from the
  // choice it was opened on.
  FontChoice choice() const;

 private:
  void selectColor(std::int64_t color);
  void updateSample();

  FontChoice opened_;
  QComboBox* face_;
  QComboBox* style_;
  QComboBox* weight_;
  QDoubleSpinBox* size_;
  QCheckBox* underline_;
  QCheckBox* strikeout_;
  QComboBox* color_;
  QLabel* sample_;
};

// Opens the dialog on `choice`; true when confirmed, with `choice` filled in.
bool runFontDialog(QWidget* parent, FontChoice& choice);

}  // namespace flow::ui
