#pragma once
// Stored texts keep the line breaks they were given (CR LF, CR alone or LF); Qt shows "\n".

#include <QString>
#include <string_view>

namespace flow::ui {

// `text` with every CR LF and every lone CR made one "\n".
inline QString withNewlineBreaks(std::string_view text) {
  QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace flow::ui
