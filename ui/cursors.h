#pragma once
// Pointer shapes of the canvas, drawn in code. The engine names a pointer by its cursor file
// ("text.cur", "join1.cur", "join2.cur"); no such files exist here, so each name maps to a
// shape painted on a pixmap. "" and unknown names are the normal arrow.

#include <QCursor>
#include <string_view>

namespace flow::ui {

QCursor cursorForPointer(std::string_view pointerName);

}  // namespace flow::ui
