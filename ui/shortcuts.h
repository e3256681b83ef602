#pragma once
// The main window's keyboard: one table of key sequences and what each does, and the
// buttons' tooltips, which name the keys that press them. A new shortcut is a line of the
// table in shortcuts.cpp.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

class QPushButton;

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

// ---- The commands of the table, by their ids ("save", "zoom_in", ...), for the menus -------

// The keys of command `id` (empty for an unknown id), and the same as the menus show them.
QList<QKeySequence> commandKeys(const char* id);
QString commandKeysText(const char* id);
// The button the command's keys press, when that is all they do ("" otherwise): its enabled
// and pressed state are the command's.
QString commandButton(const char* id);
// The commands that arm the tools ("oval_t", the states they arm), in the order of their keys.
std::vector<QString> toolCommands();
// Every command of the table, in its order: what a menu that offers them all must hold.
std::vector<QString> commandIds();
// Runs command `id` as its keys do: the row's action, or a click of its button (when the
// button is enabled). False for an unknown id.
bool runCommand(MainWindow& window, const char* id);

// Every row of the table, in its order: the keys and what they do.
struct KeyListing {
  QString keys;
  QString what;
};
std::vector<KeyListing> keyListing();

}  // namespace flow::ui
