#pragma once
// Drawing files dropped on the window: a drop that brings a .PSR file (in any case) opens it;
// anything else is not taken.

#include <QString>

class QMimeData;

namespace flow::ui {

// The first local .PSR file that `data` brings, or "" when it brings none.
QString droppedDrawing(const QMimeData* data);

}  // namespace flow::ui
