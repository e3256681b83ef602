#include "ui/armed_tool.h"

#include "core/kinds.h"
#include "interaction/tools.h"

namespace flow::ui {
namespace {

// The buttons that arm a tool: one per kind of block, and the connector tool's.
bool isToolButton(const QPushButton* button) {
  if (button->objectName() == QString::fromUtf8(kConnectButton.data(), kConnectButton.size()))
    return true;
  for (const Kind& kind : kinds_table())
    if (button->objectName() == QString::fromUtf8(kind.button.data(), kind.button.size())) return true;
  return false;
}

}  // namespace

void prepareToolButtons(const std::vector<QPushButton*>& buttons) {
  for (QPushButton* button : buttons)
    if (isToolButton(button)) button->setCheckable(true);
}

void showArmedTool(const std::vector<QPushButton*>& buttons, std::string_view armed) {
  const QString armedButton = QString::fromUtf8(armed.data(), static_cast<int>(armed.size()));
  for (QPushButton* button : buttons) {
    // The tool buttons are the checkable ones (prepareToolButtons): this runs after every
    // change of the canvas, thousands of times in an edit of a large drawing, so it reads no
    // names to find them.
    if (!button->isCheckable()) continue;
    // A click toggles a checkable button by itself; only the designer's state counts.
    const bool pressed = !armed.empty() && button->objectName() == armedButton;
    if (button->isChecked() != pressed) button->setChecked(pressed);
  }
}

}  // namespace flow::ui
