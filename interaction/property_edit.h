#pragma once
// The property dialog of a block: its name (the text it shows) and its description, edited
// through its caption (a shape) or the text block itself.

#include <string>

#include "core/edits.h"
#include "platform/window_system.h"

namespace flow {

// Opens the dialog for the object `name` (a shape stands for its caption); 1 when the edited
// texts were written back as one step, 0 when there was nothing to edit or it was cancelled.
int edit_properties(Edits& edits, WindowSystem& ws, std::string name);

}  // namespace flow
