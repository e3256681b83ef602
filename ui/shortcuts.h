#pragma once
// The main window's keyboard: one table of key sequences and what each does, and the
// buttons' tooltips, which name the keys that press them. A new shortcut is a line of the
// table in shortcuts.cpp.

class QPushButton;
class QString;

namespace flow::ui {

class MainWindow;

// Creates the window's shortcuts and gives every button its tooltip. Each shortcut is a
// QShortcut child of the window; one that stands for a button carries the button's object
// name in its property "button", and one that a button's tooltip names (pressing it or doing
// something beside it) in its property "tooltipOf".
void installShortcuts(MainWindow& window);

// The tooltip of `button`: what it does and the keys that do the same. `what`, when given,
// says what it does instead of the button's own line (a step named for 撤销).
QString buttonToolTip(const QPushButton& button, const QString& what);
QString buttonToolTip(const QPushButton& button);

}  // namespace flow::ui
