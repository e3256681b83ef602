#pragma once
// Qt's own texts in Chinese: the buttons of message boxes (是/否/取消), the labels of the file
// and colour dialogs, the "… already exists" question, and the way numbers, sizes and dates
// are written. Every text the user sees is Chinese, whatever the machine's language.

class QCoreApplication;

namespace flow::ui {

// Loads Qt's zh_CN translation of its base texts from Qt's translations folder into `app`;
// answers false when it is not installed there (Qt's texts then stay English).
bool installChineseTranslations(QCoreApplication& app);

// Makes Chinese (China) the locale Qt writes in (sizes, dates, a file's type), unless the
// user's own locale is a Chinese one already (Taiwan, Hong Kong, Singapore), which stays.
void useChineseFormats();

}  // namespace flow::ui
