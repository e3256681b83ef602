#pragma once
// While a tool is armed its button shows pressed, until the tool is used or given up.

#include <QPushButton>
#include <string>
#include <vector>

namespace flow::ui {

// Makes the tool buttons among `buttons` able to show pressed.
void prepareToolButtons(const std::vector<QPushButton*>& buttons);

// Shows the button of the tool `state` (the designer's is_state) pressed, and the other tool
// buttons released.
void showArmedTool(const std::vector<QPushButton*>& buttons, const std::string& state);

}  // namespace flow::ui
