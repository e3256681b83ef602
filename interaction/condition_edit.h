#pragma once
// The condition a connector carries (its label, "同意"), edited in the small condition
// dialog: opened by a double click on the connector, from the line menu's 设置条件... and from
// the keyboard for the selected connector.

#include "core/edits.h"
#include "core/ids.h"
#include "platform/window_system.h"

namespace flow {

// Opens the dialog on the connector's condition; 1 when the text typed was written back as
// one step, 0 when the connector is not there, the dialog was cancelled or nothing changed.
int edit_condition(Edits& edits, WindowSystem& ws, EdgeId edge);

}  // namespace flow
