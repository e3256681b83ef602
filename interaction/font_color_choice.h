#pragma once
// The font and colour dialogs of the context menus, opened the way the window's functions
// open them (wf_choosefont, wf_choosecolor). They change nothing on the canvas; the caller
// applies the choice.

#include <cstdint>

#include "interaction/font_records.h"
#include "platform/window_system.h"

namespace flow {

// The font dialog on a fresh font record in a global memory block; `owner` stands for the
// window the dialog belongs to. True when confirmed, with `lf` holding the choice.
bool choose_font(WindowSystem& ws, const void* owner, str_choosefont& cf, str_logfont& lf);
// The colour dialog; `color` holds what the dialog left in its record, confirmed or not.
bool choose_color(WindowSystem& ws, std::int64_t& color);

}  // namespace flow
