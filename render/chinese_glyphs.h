#pragma once
// Chinese text in its Simplified forms, whatever the machine's language. A family without
// Han glyphs (the captions' Arial, a Latin face chosen in the font dialog) leaves them to
// fontconfig, which picks the CJK font of the user's language: under a C or English locale
// that is the Japanese one, whose forms of characters such as 骨 and 直 differ. The designer
// names its Simplified Chinese families itself, Noto Sans CJK SC first.

#include <QFont>
#include <QStringList>

namespace flow::ui {

// The families that draw Chinese in its Simplified forms, in the order they are preferred.
const QStringList& simplifiedChineseFamilies();

// `font` with the Simplified Chinese families after its own: its own glyphs where it has
// them, the Simplified ones for the rest. For the drawing's text, on every thread.
QFont withSimplifiedChinese(QFont font);

}  // namespace flow::ui
