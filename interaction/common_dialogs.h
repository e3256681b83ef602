#pragma once
// The font and colour dialogs driven by their records, the way the designer calls them: the
// record says what the dialog opens on and receives what the user chose. The dialogs
// themselves are the window system's (WindowSystem::chooseFont / chooseColor).

#include "platform/window_system.h"
#include "interaction/font_records.h"

namespace flow {

// Opens the font dialog on the font record at cf.lplogfont and the colour in cf.rgbcolors.
// Confirmed: the font record in the block holds the chosen face, weight, effects and
// character set, cf.ipointsize the size in tenths of a point and cf.rgbcolors the colour;
// answers true. Cancelled, or no font record given: nothing is written; answers false.
bool choosefonta(WindowSystem& ws, str_choosefont& cf);

// Opens the colour dialog on cc.rgbresult (when cc_rgbinit is set; else on black) with the
// custom colours of cc.lpcustcolors. Confirmed: cc.rgbresult holds the chosen colour.
// The custom colours the user set are written back in either case.
bool choosecolora(WindowSystem& ws, str_choosecolor& cc);

}  // namespace flow
