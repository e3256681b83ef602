#pragma once
// While a tool is armed its button shows pressed, until the tool is used or given up.

#include <QPushButton>
#include <string_view>
#include <vector>

namespace flow::ui {

// Makes the tool buttons among `buttons` able to show pressed.
void prepareToolButtons(const std::vector<QPushButton*>& buttons);

// Shows the button `armed` (the armed tool's, "" for none) pressed, and the other tool buttons
// released.
void showArmedTool(const std::vector<QPushButton*>& buttons, std::string_view armed);

}  // namespace flow::ui
