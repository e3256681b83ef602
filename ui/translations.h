#pragma once
// Qt's own texts in Chinese: the buttons of message boxes (是/否/取消), the labels of the file
// and colour dialogs, the "… already exists" question. Every text the user sees is Chinese,
// whatever the machine's language.

class QCoreApplication;

namespace flow::ui {

// Loads Qt's zh_CN translation of its base texts from Qt's translations folder into `app`;
// answers false when it is not installed there (Qt's texts then stay English).
bool installChineseTranslations(QCoreApplication& app);

}  // namespace flow::ui
