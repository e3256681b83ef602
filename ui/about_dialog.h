#pragma once
// 帮助 > 关于: what the program is, its version, and the terms under which it and the Qt
// libraries it runs on are used.

class QString;
class QWidget;

namespace flow::ui {

// The about box over `parent`, modal; its button 关于 Qt shows Qt's own.
void showAboutDialog(QWidget* parent);

// The text of the about box (rich text), with the version of the program and of the Qt
// libraries it runs on.
QString aboutText();

}  // namespace flow::ui
