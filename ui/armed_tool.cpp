#include "ui/armed_tool.h"

#include <string_view>

namespace flow::ui {
namespace {

struct ToolButton {
  std::string_view state;  // is_state while the tool is armed
  const char* button;
};

constexpr ToolButton kToolButtons[] = {
    {"oval_t", "cb_1"}, {"line_t", "cb_2"}, {"rr_t", "cb_3"},
    {"r_t", "cb_8"},    {"text_t", "cb_7"}, {"p_t", "cb_11"},
};

const ToolButton* toolOf(const QPushButton* button) {
  for (const ToolButton& tool : kToolButtons)
    if (button->objectName() == QLatin1String(tool.button)) return &tool;
  return nullptr;
}

}  // namespace

void prepareToolButtons(const std::vector<QPushButton*>& buttons) {
  for (QPushButton* button : buttons)
    if (toolOf(button)) button->setCheckable(true);
}

void showArmedTool(const std::vector<QPushButton*>& buttons, const std::string& state) {
  for (QPushButton* button : buttons) {
    const ToolButton* tool = toolOf(button);
    // A click toggles a checkable button by itself; only the designer's state counts.
    if (tool && button->isChecked() != (tool->state == state)) button->setChecked(tool->state == state);
  }
}

}  // namespace flow::ui
