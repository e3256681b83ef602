#pragma once
// Files dropped on the window: a drop that brings a drawing file (.PSR in any case) or a BPMN
// model (.bpmn, or .xml whose root is BPMN's) opens it; anything else is not taken.

#include <QString>

class QMimeData;

namespace flow::ui {

// The first local file that `data` brings and the designer opens, or "" when it brings none.
QString droppedDrawing(const QMimeData* data);

}  // namespace flow::ui
